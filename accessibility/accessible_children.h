#pragma once

#include <QAccessibleInterface>
#include <algorithm>
#include <vector>

// The child at index and the index of a child, for an accessible interface whose children are
// listed in order: nullptr and -1 where there is none.
inline QAccessibleInterface* ChildAt(const std::vector<QAccessibleInterface*>& children,
                                     int index) {
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[static_cast<std::size_t>(index)];
}

inline int IndexOfChild(const std::vector<QAccessibleInterface*>& children,
                        const QAccessibleInterface* child) {
  const auto found = std::find(children.begin(), children.end(), child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}
