#pragma once

// Connects the student screens to each other: the lists' row menus, the record window's buttons.
// Called once at start-up, beside the main window's items.
void ligarTelasAcademico();
