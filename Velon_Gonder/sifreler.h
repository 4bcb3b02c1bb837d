#pragma once
// Two read-only jobs that read secrets the office keeps in Velon: the e-declaration key with
// the filer's ID number ("SM/SMMM Bilgileri" › "Kurum Şifre Bilgileri"), and the password
// tables of every customer ("Toplu Beyanname" › "GİB ŞİRKET", "E-Bildirge Şifre Dosyası").
// Nothing is selected, saved or deleted in Velon. The values leave the robot only sealed, in
// the result file the application reserved in a private folder; they never reach standard
// output, the log or a dump (the structure summary holds none).
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace velon_robot {

// One password screen: key, menu hint, label, tab (folded; empty: none), text boxes per row,
// folded header words.
struct SifreEkrani {
    QString anahtar;
    QString ipucu;
    QString etiket;
    QString sekme;
    int kutu = 0;
    QStringList basliklar;
};
const QList<SifreEkrani>& SIFRE_EKRANLARI();

QString _VELON_ANAHTAR_JS();
QString _VELON_SEKME_JS();
QString _SEKME_KATLI_JS();
QString _SIFRE_TABLO_JS();
QString _SIFRE_YAPI_JS();

inline const QString GUVENSIZ_HEDEF =
    QStringLiteral("DURDU: şifre sonucu için güvenli bir klasör verilmedi — sonuç yazılmadı.");

// What a job gives the report frame: its summary and the result path, or an exit code.
struct SifreSonucu {
    int kod = 0;
    QString ozet;
    QString yol;
};

// A dropped session while the key is looked for hands the session back (exit 4, no file): a
// missing key would make the application create a new token on the tax portal.
SifreSonucu _api_anahtari_oku(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini);
SifreSonucu _velon_sifreleri_oku(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini);
// One table: {durum, basliklar, satirlar, mesaj?}, or `durum` "oturum" when the session dropped.
altyapi::Json _sifre_ekrani_oku(Surucu& s, const QList<QPair<QString, QString>>& kayitlar, const SifreEkrani& ekran,
                                const QString& kayit_dizini);

} // namespace velon_robot
