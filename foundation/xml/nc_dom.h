// The small document tree into which an XML buffer can parse its text:
// elements with their attributes and children under one document.  Each
// node owns its attributes and its children; the document owns its root
// element.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/base/root_object.h"
#include "foundation/xml/nc_dom_string.h"

class CNcDomNode;
class CNcDomDocument;

// An owning list of nodes in document order.
class CNcDomNodeList {
public:
    int32_t GetLength() const { return static_cast<int32_t>(m_Nodes.size()); }
    // The node at the index, null outside the list.
    CNcDomNode* Item(int32_t index) const;
    // Takes the node and appends it; returns it.
    CNcDomNode* Append(std::unique_ptr<CNcDomNode> node);
    // Moves every node to the end of the list given; this list is empty.
    void MoveInto(std::vector<std::unique_ptr<CNcDomNode>>& into);

private:
    std::vector<std::unique_ptr<CNcDomNode>> m_Nodes;
};

// An owning map of attribute nodes by name, in the order they were set.
class CNcDomNamedNodeMap {
public:
    int32_t GetLength() const { return m_List.GetLength(); }
    CNcDomNode* Item(int32_t index) const { return m_List.Item(index); }
    // The first node of that name, null when none.
    CNcDomNode* GetNamedItem(std::string_view name) const;
    CNcDomNode* SetNamedItem(std::unique_ptr<CNcDomNode> node) {
        return m_List.Append(std::move(node));
    }

private:
    CNcDomNodeList m_List;
};

class CNcDomNode : public CFrmRootObject {
public:
    enum NodeType : int32_t { kElement = 1, kAttribute = 2, kDocument = 9 };

    CNcDomNode(NodeType type, CNcDomDocument* owner) : m_nType(type), m_pOwner(owner) {}
    // Takes the subtree apart level by level, so no depth of nesting
    // recurses.
    ~CNcDomNode() override;
    CNcDomNode(const CNcDomNode&) = delete;
    CNcDomNode& operator=(const CNcDomNode&) = delete;

    NodeType GetNodeType() const { return m_nType; }
    std::string_view GetNodeName() const { return m_Name.View(); }
    std::string_view GetNodeValue() const { return m_Value.View(); }
    CNcDomDocument* GetOwnerDocument() const { return m_pOwner; }
    const CNcDomNamedNodeMap& GetAttributes() const { return m_Attributes; }
    const CNcDomNodeList& GetChildNodes() const { return m_Children; }
    CNcDomNode* GetFirstChild() const { return m_Children.Item(0); }
    CNcDomNode* GetPreviousSibling() const { return m_pPrevious; }
    CNcDomNode* GetNextSibling() const { return m_pNext; }
    // The element an attribute belongs to; null for other nodes.
    CNcDomNode* GetParentElement() const { return m_pParent; }

    CNcDomString& Name() { return m_Name; }
    CNcDomString& Value() { return m_Value; }
    // Appends the child with the sibling links set; returns it.
    CNcDomNode* AppendChild(std::unique_ptr<CNcDomNode> child);
    // Adds the attribute with its parent element set; returns it.
    CNcDomNode* AddAttribute(std::unique_ptr<CNcDomNode> attribute);

private:
    CNcDomNamedNodeMap m_Attributes;
    CNcDomNodeList m_Children;
    CNcDomString m_Name;
    CNcDomString m_Value;
    NodeType m_nType;
    CNcDomDocument* m_pOwner;
    CNcDomNode* m_pParent = nullptr;
    CNcDomNode* m_pPrevious = nullptr;
    CNcDomNode* m_pNext = nullptr;
};

class CNcDomElement : public CNcDomNode {
public:
    explicit CNcDomElement(CNcDomDocument* owner) : CNcDomNode(kElement, owner) {}
    // The value of the attribute of that name, empty when none.
    std::string_view GetAttribute(std::string_view name) const;
};

class CNcDomAttr : public CNcDomNode {
public:
    explicit CNcDomAttr(CNcDomDocument* owner) : CNcDomNode(kAttribute, owner) {}
};

class CNcDomDocument : public CNcDomNode {
public:
    CNcDomDocument() : CNcDomNode(kDocument, this) {}
    CNcDomElement* GetDocumentElement() const { return m_pRoot.get(); }
    void SetDocumentElement(std::unique_ptr<CNcDomElement> root) { m_pRoot = std::move(root); }

private:
    std::unique_ptr<CNcDomElement> m_pRoot;
};
