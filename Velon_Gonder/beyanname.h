#pragma once
// `--rapor-indir beyanname-takip`: Velon's "GİB Beyanname Takibi" screen read for the office's
// declaration pool. One run fills one output folder (`--hedef`): optionally Velon's customer
// list of a year with the SGK workplaces of the E-Bildirge screen, optionally Velon's own fetch
// of the newest declarations from the revenue administration ("GİB'den Getir", the only step
// here that makes Velon change its own records), the approved declaration rows of the asked
// range, and, with downloads, one ZIP of documents per row (beyanname_indir.h).
//
// The result `beyanname_takip.json` is rewritten whole after the listing and after every
// download batch (with `kismi` true), through the atomic checkpoint writer: a run that stops,
// hands the session back or is stopped leaves a complete checkpoint behind, and a repeat of the
// same job in the same folder takes over what the checkpoint holds.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/velon_robot.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velon_robot {

inline const QString BT_SONUC_DOSYASI = QStringLiteral("beyanname_takip.json");
inline const QString BT_MUSTERI_DOSYASI = QStringLiteral("musteriler.json");
inline constexpr int _BT_GETIR_SN = 1200;     // the whole fetch from the revenue administration
inline constexpr int _BT_SESSIZ_SN = 120;     // the fetch's board may stay silent this long
inline constexpr int _BT_LISTE_SINIRI = 500;  // Velon lists at most this many rows
inline const QString BT_DURUM_ONAYLI = QStringLiteral("2");  // Velon's status of approved declarations

// The stages, in their order.
inline const QString BT_ASAMA_MUSTERI = QStringLiteral("Müşteri listesi");
inline const QString BT_ASAMA_GETIR = QStringLiteral("GİB'den Getir");
inline const QString BT_ASAMA_LISTE = QStringLiteral("Beyanname listesi");
inline const QString BT_ASAMA_INDIR = QStringLiteral("Dosyaları indir");

// Page scripts: each runs in the top document and reaches into the content frame `frm3`.
QString _BT_HAZIR_JS();
QString _BT_FILTRE_JS();
QString _BT_LISTE_DURUM_JS();
QString _BT_SATIRLAR_JS();
QString _BT_ISYERI_JS();
QString _BT_GETIR_KUR_JS();
QString _BT_PANO_TAM_JS();
// Calls a page function of the content frame by its name, a moment after the script returns
// (a page function may open a message box); whether the function exists.
QString _BT_CAGIR_JS();

// A script in the top document (the driver ends there); raises what the driver raises.
QJsonValue _bt_ustte(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {});
// The same, answering an empty value on any failure.
QJsonValue _bt_ustte_sessiz(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {});
// Calls a page function of the content frame (`_BT_CAGIR_JS`); whether it exists.
bool _bt_cagir(Surucu& s, const QString& islev);
// A JSON value as text: a string as it stands, a whole number in digits; empty otherwise.
QString bt_metin(const altyapi::Json& j);

// The fields of one run, read from the extra fields and trimmed.
struct BtAlanlar {
    QString tarih_ilk, tarih_son, yil, ay, donem_yil, getir, indir, atla, indir_liste, hedefler;
};
BtAlanlar bt_alanlari(const EkAlanlar& ek);
// The period month without leading zeros ("09" → "9"; "0" and "00" → empty).
QString bt_ay_metni(const QString& ay);
// Whether the fetch from the revenue administration runs: asked for, with a period month,
// without a targets file and with no rows in the previous checkpoint.
bool bt_getir_calisir(const BtAlanlar& a, bool onceki_satir_var);
// The stages of a run, in order, only those that apply.
QStringList bt_asamalar(bool musteri, bool getir, bool indir);

// The first and last day (DD/MM/YYYY) of the month after the period: the fetch range.
QPair<QString, QString> bt_getir_araligi(int ay, int yil);
// The (month, year) pairs of the month, or of all twelve months for month 0.
QList<QPair<int, int>> _bt_ay_araligi(int ay, int yil);
// E-Bildirge names split at the first " - " into {sirket, isyeri}, both trimmed; a name
// without that separator is all `sirket` with an empty `isyeri`.
altyapi::Json bt_isyeri_ayir(const QStringList& adlar);
// A row's id (`beyanOid`) as text: a string as it stands, a whole number in digits; empty for
// anything else.
QString bt_kimlik(const altyapi::Json& satir);
// Rows merged by id in their order: a later row with the same id replaces the earlier one in
// its place; rows without an id are all kept.
void bt_satir_birlestir(QList<altyapi::Json>& hedef, const QList<altyapi::Json>& yeni);
// The `beyan` attribute texts parsed as JSON objects; a text that does not parse is left out.
QList<altyapi::Json> bt_satirlari_coz(const QStringList& metinler);

// One run: the driver, its folders, its stages and the result being built.
struct BeyannameKosusu {
    std::unique_ptr<Surucu>* s = nullptr;
    QString hedef;   // the output folder
    QString kayit;   // the dump folder (made at the first dump)
    QStringList asamalar;
    altyapi::Json sorgu = altyapi::Json::object();
    QString yil;
    altyapi::Json musteriler = altyapi::Json::array();
    QList<altyapi::Json> satirlar;
    altyapi::Json indirilen = altyapi::Json::array();
    QStringList notlar;
    std::optional<altyapi::Json> sgk_isyerleri;

    Surucu& surucu() const { return **s; }
    // The result object, keys in their order; `kismi` only in checkpoints.
    altyapi::Json json(bool kismi) const;
    // Writes the result (a checkpoint with `kismi`); its path.
    QString kaydet(bool kismi) const;
    // A progress line of the stage, only when the stage is in this run's list.
    void _asama(const QString& asama, int i, int n, const QString& metin) const;
    void not_ekle(const QString& metin) { notlar << metin; }
    void dokum(const QString& ad);
};

// The run on the attached driver: the summary and the result path, or an exit code when the
// session was handed back. Stops with its sentence.
OzelSonuc _beyanname_takip(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini,
                           const EkAlanlar& ek);

} // namespace velon_robot
