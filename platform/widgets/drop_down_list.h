#pragma once
// A drop-down list that accepts no typing, read by item index as the forms'
// lists are: setting the index or the items from the program runs nothing;
// the change handler runs when the user picks an item (the same one too),
// and the enter handler when the list receives the focus from the user
// (mouse, Tab, shortcut), not when its window comes back to the front or
// its own popup closes.

#include <QComboBox>
#include <QStringList>
#include <functional>
#include <span>
#include <string_view>

namespace tarvo {

class DropDownList : public QComboBox {
 public:
  explicit DropDownList(QWidget* parent = nullptr);

  // New items replace the old ones; the index is −1 until one is set.
  void setItems(const QStringList& items);
  // Items from UTF-8 texts, kept exactly (blanks included).
  void setItems(std::span<const std::string_view> items);
  QStringList items() const;
  void clearItems() { setItems(QStringList{}); }
  int itemIndex() const { return currentIndex(); }
  // Runs no handler. An index outside the items selects none (−1).
  void setItemIndex(int index);
  // The text of the chosen item, empty when none is chosen.
  QString chosenText() const { return currentText(); }

  void setChangeHandler(std::function<void()> handler) { change_ = std::move(handler); }
  void setEnterHandler(std::function<void()> handler) { enter_ = std::move(handler); }
  // As a user's pick of item `index`.
  void chooseItem(int index);
  // As the user moving the focus into the list.
  void enter();

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  std::function<void()> change_;
  std::function<void()> enter_;
};

}  // namespace tarvo
