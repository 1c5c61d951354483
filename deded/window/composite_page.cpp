// The page "Złożone": figures defined on the other pages, placed, turned
// and mirrored here; the commands it shares with "Dowolne" are those of
// the figure pages.

#include "deded/window/composite_page.h"

#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "deded/window/t_form_profil.h"

namespace tarvo::deded {

CompositePage::CompositePage(PageContext& context, QWidget* sheet) : FigurePage(context, sheet, true) {}

void CompositePage::TabSheetZlozoneShow() {
  ctx_.closing().ButtonOK->setToolTip(QString::fromUtf8("Powrót do strony ZŁOŻONE"));
  ctx_.state().PageState = pageCode(SectionPage::Composite);
  if (ctx_.state().FigureCount > 0 && ctx_.state().ActiveFigure == 0) ctx_.state().ActiveFigure = 1;
  LayoutCompositePage();
  if (ctx_.state().FigureCount > 0) return ctx_.RecomputeSection();
  // Nothing is built here yet: the previous page's section must not stay
  // in the value panel or centre the empty sketch.
  ctx_.state().CurrentProps = TSectionPropsRec{};
  ctx_.sketch().ReadoutPoints.clear();
  ctx_.fitSketch();
  ctx_.PaintBoxSzkicPaint();
}

void CompositePage::LabelNowyProfilClick() {
  if (ctx_.state().FigureCount >= kMaxFigures) return ctx_.showMessage(MessageId::TooManyFigures);
  ctx_.sketch().SketchZoom = 1;
  ctx_.sketch().SketchPan = {0, 0};
  TFormProfil dialog(ctx_.settingsStore(), ctx_.hasCatalogue(), ctx_.dialogParent());
  if (dialog.showModalAt(ctx_.dialogPosition()) != ModalResult::OK) return;
  ctx_.closing().GroupBoxOK->show();
  ctx_.state().ActiveFigure = ctx_.state().FigureCount + 1;
  ctx_.state().ReturnPage = pageCode(SectionPage::Composite);
  ctx_.showPage(dialog.chosenPage());
}

void CompositePage::LabelZmianaClick() {
  const SectionState& state = ctx_.state();
  const int k = state.ActiveFigure;
  if (k < 1 || k > state.FigureCount || k >= static_cast<int>(state.SectionFigures.size())) return;
  const TSectionFileRec* figure = &state.SectionFigures[static_cast<std::size_t>(k)];
  ctx_.sketch().SketchZoom = 1;
  ctx_.sketch().SketchPan = {0, 0};
  const int page = figure->Page;
  ctx_.state().PageState = page == pageCode(SectionPage::Sets) ? pageCode(SectionPage::Rolled) : page;
  ctx_.closing().GroupBoxOK->show();
  ctx_.state().FigureEditMode = true;
  ctx_.state().ReturnPage = pageCode(SectionPage::Composite);
  ctx_.showPage(ctx_.state().PageState);
}

}  // namespace tarvo::deded
