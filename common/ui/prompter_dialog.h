#pragma once
// The prompter window "Sufler": the list of every described option with a
// search, and the list of tips.

#include <QStringList>

#include "common/ui/prompter_window.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tarvo {

class TFormSufler : public TarvoDialog {
 public:
  explicit TFormSufler(const PrompterContext& context);

  void ButtonPokazClick();         // topic page
  void ButtonPokazPoradyClick();   // tip page
  void ButtonSzukajClick();
  void ButtonZamknijClick();
  void PageChanged(int page);

  QTabWidget* PageControl;
  QListWidget* ListBoxOpcje;
  QLineEdit* EditSzukaj;
  QPushButton* ButtonSzukaj;
  QPushButton* ButtonPokaz;
  QListWidget* ListBoxPorady;
  QPushButton* ButtonPokazPorady;
  QPushButton* ButtonZamknij;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  PrompterContext context_;
  bool activated_ = false;
};

// Upper case of the letters a to z only, as the searches compare.
std::string upperLatin(std::string_view text);

// Opens the prompter window modally at the context's place and stores its
// closing position there. The caller turns the main buttons off and on.
void ShowPrompterWindow(const PrompterContext& context);

}  // namespace tarvo
