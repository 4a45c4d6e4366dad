// The reader of icon map files: JSON text built into a tree of named nodes with text values by
// json_tree.h, from the text's tokens (json_tokenizer.h, json_tree_builder.h) or, when it is well
// formed, straight from the text. Object members become children named after their keys; array
// elements become siblings that all carry the array's key as their name ("unknown" when the array
// has no key). Values are stored raw and decoded when read. Each node takes 40 bytes, so the tree
// of a map of short words takes some 24 times the map's size; the icon map lookups read maps
// without it (icon_map_file.h).
#pragma once

#include <cstddef>
#include <new>
#include <string_view>

#include "icons/entity_decoder.h"
#include "icons/icon_map_storage.h"
#include "icons/icon_map_text.h"
#include "icons/json_tokenizer.h"
#include "platform/base/cstring.h"

class CIconMapNode;

// No icon map comes near this; a larger file is taken for something else.
inline constexpr std::size_t kMaxIconMapFileSize = 64 * 1024 * 1024;

// A node's children in order. The node keeps only the last one, whose next sibling is the first.
class CIconMapChildren {
public:
    class Iterator {
    public:
        Iterator(CIconMapNode* node, CIconMapNode* last)
            : m_node(node)
            , m_last(last)
        {
        }
        CIconMapNode* operator*() const { return m_node; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        CIconMapNode* m_node;
        CIconMapNode* m_last;
    };

    Iterator begin() const { return Iterator(front(), m_last); }
    Iterator end() const { return Iterator(nullptr, m_last); }
    bool empty() const { return m_last == nullptr; }
    // Counts them.
    std::size_t size() const;
    // Null when empty.
    CIconMapNode* front() const;
    CIconMapNode* back() const { return m_last; }

private:
    friend class CIconMapDocument;
    CIconMapNode* m_last = nullptr;
};

// Nodes live in their document's storage and are never destroyed one by one, so they need no
// virtual destructor.
class CIconMapNode {
public:
    CIconMapNode() = default;
    CIconMapNode(const CIconMapNode&) = delete;
    CIconMapNode& operator=(const CIconMapNode&) = delete;

    // m_value with its character references decoded; m_name is read as it stands.
    CString GetValue() const;

    CIconMapText m_name;
    CIconMapChildren m_children;
    // The next child GetNextChild hands out; null when the walk is over or has not begun.
    CIconMapNode* m_cursor = nullptr;
    // As it stood in the text, escapes included.
    CIconMapText m_value;

private:
    friend class CIconMapChildren;
    friend class CIconMapDocument;
    CIconMapNode* m_nextSibling = nullptr;
};

inline CIconMapNode* CIconMapChildren::front() const { return m_last ? m_last->m_nextSibling : nullptr; }

inline CIconMapChildren::Iterator& CIconMapChildren::Iterator::operator++()
{
    m_node = m_node == m_last ? nullptr : m_node->m_nextSibling;
    return *this;
}

class CIconMapDocument {
public:
    enum Result { kOk = kJsonOk, kInvalid = kJsonInvalid, kUnterminated = kJsonUnterminated };

    CIconMapDocument() = default;
    CIconMapDocument(const CIconMapDocument&) = delete;
    CIconMapDocument& operator=(const CIconMapDocument&) = delete;
    virtual ~CIconMapDocument() = default;

    // Reads the file's bytes and parses them with ParseAnsi; -2, with the tree untouched, when
    // the file cannot be opened or read, is no regular file (a FIFO or a device is never waited
    // on) or is larger than kMaxIconMapFileSize.
    int LoadFile(const char16_t* path);
    // 0; -2 for invalid text (see JsonResult), also when the builder would descend more than
    // kMaxJsonDepth levels or memory runs out; -3 for text that ends inside an object or array.
    // Clears first; on success the root is named "JSON" and holds the first top-level value (a
    // string or word becomes the root's value), on failure the tree stays empty.
    int Parse(const CString& text);
    // Parse of the text that Windows-1252 bytes decode to, up to the first zero byte, as a map
    // file holds it; the bytes are decoded only where they become names and values.
    int ParseAnsi(std::string_view bytes);
    // Empties the root: no children, no name, no value, no walk under way.
    void Clear();

    // A new last child of `parent`, its name trimmed of white space; null when `parent` is null.
    // Every node added belongs to the document and lives until the next Clear, Parse or the
    // document's end. Throws std::bad_alloc.
    CIconMapNode* AddChild(CIconMapNode* parent, const CString& name);
    // The first child (null when none), and each following one; null for a null node. One walk
    // per node at a time, since the cursor lives in the node; walks of different nodes may nest.
    CIconMapNode* GetFirstChild(CIconMapNode* node)
    {
        if (!node)
            return nullptr;
        node->m_cursor = node->m_children.front();
        return GetNextChild(node);
    }
    CIconMapNode* GetNextChild(CIconMapNode* node)
    {
        if (!node || !node->m_cursor)
            return nullptr;
        CIconMapNode* child = node->m_cursor;
        node->m_cursor = child == node->m_children.back() ? nullptr : child->m_nextSibling;
        return child;
    }

    CIconMapNode* GetRoot() { return &m_root; }

    CIconMapNode m_root;

private:
    // Char: char16_t for text, char for Windows-1252 bytes.
    template <class Char> class TreeSink;
    template <class Char> int ParseText(std::basic_string_view<Char> text);

    // A new last child of `parent` named `name`, which the document already stores.
    CIconMapNode* NewChild(CIconMapNode* parent, CIconMapText name)
    {
        if (!parent)
            return nullptr;
        CIconMapNode* child = new (m_storage.Allocate(sizeof(CIconMapNode))) CIconMapNode;
        child->m_name = name;
        CIconMapNode*& last = parent->m_children.m_last;
        child->m_nextSibling = last ? last->m_nextSibling : child;
        if (last)
            last->m_nextSibling = child;
        last = child;
        return child;
    }

    CIconMapStorage m_storage;
};
