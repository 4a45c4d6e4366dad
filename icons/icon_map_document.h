// The reader of icon map files: JSON text tokenized by json_tokenizer.h, then built into a tree of
// named nodes with text values. Object members become children named after their keys; array
// elements become siblings that all carry the array's key as their name ("unknown" when the array
// has no key). Values are stored raw and decoded when read.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "icons/entity_decoder.h"
#include "icons/json_tokenizer.h"
#include "platform/cstring.h"

class CIconMapNode;

// A node's children in order. The list links the nodes; their document owns them.
class CIconMapChildren {
public:
    class Iterator {
    public:
        explicit Iterator(CIconMapNode* node = nullptr) : m_node(node) {}
        CIconMapNode* operator*() const { return m_node; }
        Iterator& operator++();
        bool operator==(const Iterator&) const = default;

    private:
        CIconMapNode* m_node;
    };

    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(); }
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }
    // Null when empty.
    CIconMapNode* front() const { return m_first; }
    CIconMapNode* back() const { return m_last; }

private:
    friend class CIconMapDocument;
    CIconMapNode* m_first = nullptr;
    CIconMapNode* m_last = nullptr;
    std::size_t m_count = 0;
};

class CIconMapNode {
public:
    CIconMapNode() = default;
    CIconMapNode(const CIconMapNode&) = delete;
    CIconMapNode& operator=(const CIconMapNode&) = delete;
    virtual ~CIconMapNode();

    // m_value with its character references decoded; m_name is read as it stands.
    CString GetValue() const;

    CString m_name;
    CIconMapChildren m_children;
    // The next child GetNextChild hands out; null when the walk is over or has not begun.
    CIconMapNode* m_cursor = nullptr;
    // As it stood in the text, escapes included.
    CString m_value;

private:
    friend class CIconMapChildren;
    friend class CIconMapDocument;
    CIconMapNode* m_nextSibling = nullptr;
};

inline CIconMapChildren::Iterator& CIconMapChildren::Iterator::operator++()
{
    m_node = m_node->m_nextSibling;
    return *this;
}

class CIconMapDocument {
public:
    enum Result { kOk = kJsonOk, kInvalid = kJsonInvalid, kUnterminated = kJsonUnterminated };

    CIconMapDocument();
    CIconMapDocument(const CIconMapDocument&) = delete;
    CIconMapDocument& operator=(const CIconMapDocument&) = delete;
    virtual ~CIconMapDocument();

    // Reads the file's bytes as Windows-1252 text (a zero byte ends the text) and parses it;
    // -2, with the tree untouched, when the file cannot be opened or read, is no regular file
    // (a FIFO or a device is never waited on) or is larger than 64 MiB.
    int LoadFile(const char16_t* path);
    // 0; -2 for invalid text (see JsonResult), also when the builder would descend more than
    // kMaxJsonDepth levels; -3 for text that ends inside an object or array. Clears first; on
    // success the root is named "JSON" and holds the first top-level value (a string or word
    // becomes the root's value), on failure the tree stays empty.
    int Parse(const CString& text);
    // Empties the root: no children, no name, no value, no walk under way.
    void Clear();

    // A new last child of `parent`, its name trimmed of white space; null when `parent` is null.
    // Every node added belongs to the document and lives until the next Clear, Parse or the
    // document's end; a map's nodes are made and freed in a few blocks, not one by one.
    CIconMapNode* AddChild(CIconMapNode* parent, const CString& name);
    // The first child (null when none), and each following one; null for a null node. One walk
    // per node at a time, since the cursor lives in the node; walks of different nodes may nest.
    CIconMapNode* GetFirstChild(CIconMapNode* node);
    CIconMapNode* GetNextChild(CIconMapNode* node);

    CIconMapNode* GetRoot() { return &m_root; }

    CIconMapNode m_root;

private:
    struct NodeBlock;
    CIconMapNode* NewNode();

    std::vector<std::unique_ptr<NodeBlock>> m_blocks;
};
