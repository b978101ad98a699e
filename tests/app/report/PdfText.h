#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

namespace numora {

// The text of a PDF as poppler reads it, columns kept apart by blanks, the font's ligatures
// ("ff" drawn as one glyph) as their letters.
inline QString PdfText(const QString& fileName) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(120000)) << "pdftotext did not finish";
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace numora
