#pragma once
// The radios that the attribute dialog and the variant description share:
// the five attributes of a variant ("Wyłączony" .. "Zależny") and, for a
// dependent variant, whether one or all of its leaders must act.

#include <QPoint>
#include <QRect>
#include <array>
#include <functional>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace tarvo {

struct AttributeRadios {
  QGroupBox* group = nullptr;  // "RadioGroupAtryb"
  std::array<QRadioButton*, 5> buttons{};  // "RadioAtryb0" .. "RadioAtryb4"
};

// The attribute group with its top-left corner at `at`; `clicked` runs after
// a click on any of its radios. Owned by `parent`.
AttributeRadios buildAttributeRadios(QWidget* parent, QPoint at, std::function<void()> clicked);

// The checked attribute, 0..4; "Stały" (1) when none is.
int checkedAttribute(const std::array<QRadioButton*, 5>& buttons);

struct LeaderRadios {
  QGroupBox* group = nullptr;  // "GroupBoxJeden"
  QRadioButton* one = nullptr;  // "Jeden", checked at first
  QRadioButton* all = nullptr;  // "Wszystkie"
};

// The pair placed in `geometry`, the second radio `rowStep` below the first.
LeaderRadios buildLeaderRadios(QWidget* parent, const QRect& geometry, int rowStep);

}  // namespace tarvo
