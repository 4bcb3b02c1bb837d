#pragma once
// The one write into Velon's chart of accounts: a CSV of new accounts is uploaded on Velon's
// "Hesap Planı Aktar" screen of the open company and Velon's answer is classified. Whether
// an upload went through cannot always be read from the page, so the job keeps its progress
// in `hesap_ekle_sonuc.json` beside the CSV: before the screen opens, right after the upload
// button was pressed, and when the verdict is known. Once the button was pressed the job never
// answers exit 4 (a repeated job would upload the accounts a second time); the chart download
// that follows decides which accounts arrived.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace velon_robot {

inline constexpr int _HPA_SONUC_SN = 90;       // the longest wait for Velon's answer
inline constexpr int _HPA_FORM_SN = 20;        // the longest wait for the screen's form
inline constexpr int _HPA_UYARI_SONRASI_SN = 5;  // an alert without a new page ends the wait after this
inline constexpr int _HPA_SATIR_SINIRI = 20;   // answer lines kept
inline const QString HPA_SONUC_DOSYASI = QStringLiteral("hesap_ekle_sonuc.json");
inline const QString HPA_EKRAN = QStringLiteral("Hesap Planı Aktar");

// Folded words of Velon's answer: errors, successes; and a count of zero errors ("0 adet
// hata", "0 HATALI"), blanked before the error test.
const QStringList& _HPA_HATA();
const QStringList& _HPA_TAMAM();
const QRegularExpression& _HPA_SIFIR();
// The screen's state in the content frame (see betikler/hpa_durum.js).
QString _HPA_DURUM_JS();

// (code, name) of the accounts in a chart-import CSV (UTF-8 with or without a byte-order mark,
// else code page 1254): the code column is the first header beginning "HESAP KODU", the name
// column the first beginning "HESAP ADI" (folded, "*" removed); without either, or for an
// unreadable file, an empty list. Lines with an empty code are skipped.
using HesapSatiri = QPair<QString, QString>;
QList<HesapSatiri> hesap_csv_oku(const QString& yol);

// Verdict of the page: "tamam", "hata" or "belirsiz", with the first 20 new lines (alerts
// first, then the lines of the page after the upload that were not there before).
struct HesapAktarKarari {
    QString durum;
    QStringList satirlar;
};
HesapAktarKarari hesap_aktar_sonucu(const QString& once, const QString& sonra, const QStringList& uyarilar);

// The result of the job: `kod` 0 with the summary, or the exit code of a session hand-back (4,
// only before the upload button). A stop raises `Durdurma`.
struct HesapAktarimi {
    int kod = 0;
    QString ozet;
};
// The upload on the open company's screen (the report frame switched Velon to it); `s` may be
// released by a session hand-back.
HesapAktarimi _hesap_plani_aktar(std::unique_ptr<Surucu>& s, const QString& csv_yolu, const QString& kayit_dizini);

// Tests: every write of the result file is also handed to the watcher; empty: none.
using SonucGozcusu = std::function<void(const altyapi::Json& sonuc)>;
void hpa_sonuc_gozcusu_kur(SonucGozcusu gozcu);

} // namespace velon_robot
