/*
 * Implements the links and lookups of the XML document tree. Parents own children and attributes
 * through lists of unique_ptr, while sibling and parent links are plain pointers into the same
 * tree. The adding calls take ownership and return the raw node, whose address stays valid while
 * the lists grow.
 */
#include "foundation/xml/nc_dom.h"

CNcDomNode* CNcDomNodeList::Item(int32_t index) const {
    if (index < 0 || index >= GetLength()) {
        return nullptr;
    }
    return m_Nodes[static_cast<size_t>(index)].get();
}

CNcDomNode* CNcDomNodeList::Append(std::unique_ptr<CNcDomNode> node) {
    m_Nodes.push_back(std::move(node));
    return m_Nodes.back().get();
}

void CNcDomNodeList::MoveInto(std::vector<std::unique_ptr<CNcDomNode>>& into) {
    for (std::unique_ptr<CNcDomNode>& node : m_Nodes) {
        into.push_back(std::move(node));
    }
    m_Nodes.clear();
}

CNcDomNode::~CNcDomNode() {
    // A node is destroyed only after its children have moved to pending, so its nested destructor
    // finds none to walk and the call depth stays constant.
    std::vector<std::unique_ptr<CNcDomNode>> pending;
    m_Children.MoveInto(pending);
    while (!pending.empty()) {
        std::unique_ptr<CNcDomNode> node = std::move(pending.back());
        pending.pop_back();
        node->m_Children.MoveInto(pending);
    }
}

CNcDomNode* CNcDomNamedNodeMap::GetNamedItem(std::string_view name) const {
    for (int32_t i = 0; i < m_List.GetLength(); ++i) {
        CNcDomNode* node = m_List.Item(i);
        if (node->GetNodeName() == name) {
            return node;
        }
    }
    return nullptr;
}

CNcDomNode* CNcDomNode::AppendChild(std::unique_ptr<CNcDomNode> child) {
    // With no children the index is -1, for which Item gives null, so the first child gets no
    // links.
    CNcDomNode* last = m_Children.Item(m_Children.GetLength() - 1);
    CNcDomNode* added = m_Children.Append(std::move(child));
    if (last != nullptr) {
        last->m_pNext = added;
        added->m_pPrevious = last;
    }
    return added;
}

CNcDomNode* CNcDomNode::AddAttribute(std::unique_ptr<CNcDomNode> attribute) {
    attribute->m_pParent = this;
    return m_Attributes.SetNamedItem(std::move(attribute));
}

std::string_view CNcDomElement::GetAttribute(std::string_view name) const {
    const CNcDomNode* attribute = GetAttributes().GetNamedItem(name);
    return attribute != nullptr ? attribute->GetNodeValue() : std::string_view();
}
