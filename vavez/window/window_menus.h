#pragma once
// The main window's menus built from the tables of menu_tables.cpp: loads,
// masses, variable structure, show, general, fragment, view, zoom,
// dimension and results.

#include <string_view>

namespace tarvo {

class TFormDane;

// Makes each menu (a child of the window, named as in the form) with its
// items; the window's routines and the service slots are connected.
void buildWindowMenus(TFormDane& window);
bool isWindowMenu(std::string_view name);

}  // namespace tarvo
