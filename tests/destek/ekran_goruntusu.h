#pragma once
// Screenshots of GUI tests: `ekran_goruntusu(widget, ad)` saves the widget's grab as
// "<ad>.png" into $KALEMTO_GORUNTU_DIZINI when that variable is set, and does nothing
// otherwise. Visual tests also assert pixel colours of the grab; the picture is for people.
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline void ekran_goruntusu(QWidget* widget, const QString& ad) {
    const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
    if (dizin.isEmpty() || !widget) return;
    QDir().mkpath(dizin);
    QString dosya = ad;
    dosya.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    widget->grab().save(QDir(dizin).filePath(dosya + QStringLiteral(".png")), "PNG");
}
