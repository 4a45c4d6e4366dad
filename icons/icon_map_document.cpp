// Placeholder: every text is invalid until the reader is written.
#include "icons/icon_map_document.h"

CIconMapNode::~CIconMapNode() = default;
CString CIconMapNode::GetValue() const { return m_value; }
CIconMapDocument::~CIconMapDocument() = default;
int CIconMapDocument::LoadFile(const char16_t*) { return kInvalid; }
int CIconMapDocument::Parse(const CString&) { Clear(); return kInvalid; }
void CIconMapDocument::Clear() { m_root.m_children.clear(); m_root.m_name.Empty(); m_root.m_value.Empty(); m_root.m_cursor = m_root.m_children.end(); }
CIconMapNode* CIconMapDocument::AddChild(CIconMapNode*, const CString&) { return nullptr; }
CIconMapNode* CIconMapDocument::GetFirstChild(CIconMapNode*) { return nullptr; }
CIconMapNode* CIconMapDocument::GetNextChild(CIconMapNode*) { return nullptr; }
CString DecodeEntities(const CString& text) { return text; }
