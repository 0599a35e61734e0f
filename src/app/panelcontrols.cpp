/*
 * Reads and sets the settings' controls on the options and transitions forms, picking each control
 * from its form by enum or index. The timing lists are filled, centred and selected here.
 */
#include "app/panelcontrols.h"

#include "panels/optionsform.h"
#include "transitions/transitionsform.h"

bool PanelControls::optionSelected(OptionButton button) const {
  return options_.option(button)->isChecked();
}

void PanelControls::selectOption(OptionButton button) {
  options_.option(button)->setChecked(true);  // the box's other buttons go off
}

bool PanelControls::optionTicked(OptionTick box) const {
  return options_.tick(box)->isChecked();
}

void PanelControls::setOptionTicked(OptionTick box, bool ticked) {
  options_.tick(box)->setChecked(ticked);
}

bool PanelControls::transitionTicked(int transition) const {
  const QCheckBox* box = transitions_.CheckTransSelect.at(size_t(transition));
  // A slot with no check box yet reads as unticked, and a tick for it is dropped by the setter
  // below.
  return box && box->isChecked();
}

void PanelControls::setTransitionTicked(int transition, bool ticked) {
  if (QCheckBox* box = transitions_.CheckTransSelect.at(size_t(transition)))
    box->setChecked(ticked);
}

QListWidget* PanelControls::timingList(TimingList list) const {
  // Any value other than ListTiming selects the transition timing list.
  return list == TimingList::ListTiming ? transitions_.ListTiming
                                        : transitions_.ListTransitionTiming;
}

void PanelControls::fillTimingList(TimingList list, const QStringList& entries) {
  QListWidget* widget = timingList(list);
  widget->clear();
  widget->addItems(entries);
  for (int i = 0; i < widget->count(); ++i) widget->item(i)->setTextAlignment(Qt::AlignCenter);
}

void PanelControls::selectTimingEntry(TimingList list, int entry) {
  QListWidget* widget = timingList(list);
  // An entry out of range, for example -1 or one equal to count, leaves no current row and no
  // selection.
  if (entry < 0 || entry >= widget->count()) {
    widget->setCurrentRow(-1);
    widget->clearSelection();
    return;
  }
  widget->setCurrentRow(entry);
  // The chosen entry is scrolled to the top of the list's view.
  widget->scrollToItem(widget->item(entry), QAbstractItemView::PositionAtTop);
}
