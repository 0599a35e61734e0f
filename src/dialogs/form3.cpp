/*
 * A plain top-level dialog window titled "Select a folder".
 */
#include "dialogs/form3.h"

Form3::Form3() : QWidget(nullptr, Qt::Dialog) { setWindowTitle("Select a folder"); }
