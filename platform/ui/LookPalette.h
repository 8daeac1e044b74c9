// The roles a control's look sets in a Qt palette, in every colour group: the text in its font's
// colour, the system's grey when disabled. Controls push them; labels draw with them directly.
#pragma once

#include <QBrush>
#include <QPalette>

#include <algorithm>
#include <iterator>

inline constexpr QPalette::ColorGroup LookGroups[] = {QPalette::Active, QPalette::Inactive,
                                                      QPalette::Disabled};
inline constexpr QPalette::ColorRole LookTextRoles[] = {QPalette::WindowText, QPalette::Text,
                                                        QPalette::ButtonText};

inline bool IsLookTextRole(QPalette::ColorRole role) {
  return std::find(std::begin(LookTextRoles), std::end(LookTextRoles), role) != std::end(LookTextRoles);
}

// Every text role of every group: `text`, `disabled` in the disabled group.
inline void SetLookText(QPalette& pal, const QBrush& text, const QBrush& disabled) {
  for (QPalette::ColorGroup group : LookGroups)
    for (QPalette::ColorRole role : LookTextRoles)
      pal.setBrush(group, role, group == QPalette::Disabled ? disabled : text);
}
