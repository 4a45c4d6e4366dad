// The reader of icon map files: a forgiving single-pass JSON tokenizer that records tokens
// as offsets, and a builder that turns them into a tree of named nodes with text values.
// Object members become children named after their keys; array elements become siblings
// that all carry the array's key as their name. Values are stored raw and decoded when read.
#pragma once

#include <list>
#include <memory>

#include "platform/cstring.h"

class CIconMapNode {
public:
    CIconMapNode() = default;
    CIconMapNode(const CIconMapNode&) = delete;
    CIconMapNode& operator=(const CIconMapNode&) = delete;
    virtual ~CIconMapNode();

    // m_value with its character references decoded.
    CString GetValue() const;

    CString m_name;
    std::list<std::unique_ptr<CIconMapNode>> m_children;
    std::list<std::unique_ptr<CIconMapNode>>::iterator m_cursor = m_children.end();
    CString m_value;
};

class CIconMapDocument {
public:
    enum Result { kOk = 0, kInvalid = -2, kUnterminated = -3 };

    CIconMapDocument() = default;
    CIconMapDocument(const CIconMapDocument&) = delete;
    CIconMapDocument& operator=(const CIconMapDocument&) = delete;
    virtual ~CIconMapDocument();

    // Reads the file as text in the ANSI code page (a zero byte ends the text) and parses it;
    // -2, with the tree untouched, when the file cannot be read.
    int LoadFile(const char16_t* path);
    // 0, -2 for invalid text, -3 for text that ends inside an object or array. Clears first;
    // on failure the tree stays empty.
    int Parse(const CString& text);
    void Clear();

    // A new last child of `parent`, its name trimmed of white space.
    CIconMapNode* AddChild(CIconMapNode* parent, const CString& name);
    // One walk per node at a time: the cursor lives in the node.
    CIconMapNode* GetFirstChild(CIconMapNode* node);
    CIconMapNode* GetNextChild(CIconMapNode* node);

    CIconMapNode* GetRoot() { return &m_root; }

    CIconMapNode m_root;
};

// Decodes &amp; &lt; &gt; &quot; &apos; &nbsp; (any letter case) and decimal &#N; references.
CString DecodeEntities(const CString& text);
