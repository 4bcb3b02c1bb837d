#pragma once
// Companies from Velon's customer list: every customer record of the customer table (Velon's
// company id, short name, title, tax or ID number, class) becomes a candidate with a state and
// a proposed folder name, and the chosen candidates become companies of the program with their
// book type, Velon mapping, learned company id and full title. Existing companies are never
// changed; nothing here runs the robot or touches Velon.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::velon_firma_al {

using altyapi::Json;

// Velon's class codes and names; the classes taken per book type.
const QList<QPair<QString, QString>>& SINIF_ADLARI();
QStringList SINIFLAR(const QString& defter_turu);

inline const QString YENI = QStringLiteral("yeni");
inline const QString TEKRAR = QStringLiteral("tekrar");
inline const QString VAR = QStringLiteral("var");
inline const QString GECERSIZ = QStringLiteral("gecersiz");
// The dialog text of a state.
QString durum_metni(const QString& durum);

struct MevcutFirma {
    QString ad;
    QString defter_turu;
    QString sirket_id;
    QString vergi_no;  // digits
    QString velon_adi;
};

struct Aday {
    Json kayit;
    QString klasor;
    QString durum;
    QString sebep;
    QString mevcut;
    QString tur_farki;
    bool secili = false;
    bool eklenebilir() const { return (durum == YENI || durum == TEKRAR) && !klasor.trimmed().isEmpty(); }
};

int calisma_yili();
// `--musteri-tablosu` with the target, the year and the book type's classes; an unknown book
// type raises DegerHatasi "Bilinmeyen defter türü: %s".
QStringList musteri_komutu(const QString& hedef, int yil, const QString& defter_turu);
QStringList tum_musteri_komutu(const QString& hedef, int yil);
// (filtre, kayitlar) of the customer-table file, which is deleted at once whatever the reading
// gives; reading errors (MotorHatasi) reach the caller.
QPair<Json, QList<Json>> tablo_oku(const QString& yol);
QString klasor_adi(const Json& kayit);
QList<MevcutFirma> mevcut_firmalar();
QList<Aday> adaylar(const QList<Json>& kayitlar, const QString& defter_turu,
                    const std::optional<QList<MevcutFirma>>& mevcutlar = std::nullopt);
// (keys created, problem sentences); one failing company never stops the others.
QPair<QStringList, QStringList> ekle(const QList<Aday>& secilenler, const QString& defter_turu);

} // namespace cekirdek::velon_firma_al
