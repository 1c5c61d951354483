#pragma once
// What every program of the suite does with its application object before
// it builds its main window: Qt's own dialogs and buttons (file, printer and
// page-setup dialogs, standard buttons) speak Polish like the programs'
// windows.

class QApplication;
class QTranslator;

namespace tarvo {

// Installs Qt's Polish translations (qt_pl of the system's Qt translations
// folder) on `app` and gives the translator, owned by `app`. Nothing when
// they are not installed: Qt's texts stay English and the program runs on.
QTranslator* installPolishQtTexts(QApplication& app);

}  // namespace tarvo
