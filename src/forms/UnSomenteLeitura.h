#pragma once

class QWidget;

// Fields a person may not change at the moment (a record shown, not being edited) stay readable:
// text fields become read-only rather than disabled, so their text keeps its colour and can still
// be selected and copied; pick-lists and check boxes, which have no read-only mode, ignore what
// would change them; the buttons among the fields (pickers, "Limpar"), which would change a value,
// are disabled, saying they work while the record is edited. The style sheet gives all of them a
// quieter background through the property "somenteLeitura" (pick-lists and spin boxes through pintarCampo). Called
// again with false, it gives back what it took; a field read-only by its own design stays so.
void definirSomenteLeitura(QWidget *area, bool somenteLeitura);

// Whether area's fields are held read-only by definirSomenteLeitura.
bool emSomenteLeitura(const QWidget *area);
