#pragma once
// A group box of radio buttons read by item index, as the forms' radio
// groups are: setting another index runs the click handler, setting the
// same one does not.

#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QRadioButton;

namespace tarvo::deded {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // New items replace the old ones (index −1 until one is set).
  void setItems(const QStringList& items);
  QStringList items() const;
  int itemIndex() const { return index_; }
  void setItemIndex(int index);
  void setClickHandler(std::function<void()> handler) { click_ = std::move(handler); }
  // As a user's click on item `index`.
  void clickItem(int index);

 private:
  std::vector<QRadioButton*> buttons_;
  int index_ = -1;
  std::function<void()> click_;
};

}  // namespace tarvo::deded
