#pragma once

#include <QKeyEvent>

namespace numora {

// Ctrl+N, typed as the control character 14 or as the key with Ctrl alone.
inline bool IsCtrlN(const QKeyEvent* event) {
  if (event->text() == QString(QChar(char16_t(14)))) return true;
  return event->key() == Qt::Key_N &&
         (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
             Qt::ControlModifier;
}

// A key typed without Ctrl, Alt or Meta.
inline bool IsPlainKey(const QKeyEvent* event) {
  return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

inline bool IsEnterKey(const QKeyEvent* event) {
  return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && IsPlainKey(event);
}

inline bool IsEscKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Escape && IsPlainKey(event);
}

}  // namespace numora
