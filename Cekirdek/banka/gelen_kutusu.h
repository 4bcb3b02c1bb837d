#pragma once
// The statement inbox: one folder of the data root where the office drops every downloaded
// statement. A scan tells each file's company and bank account from the IBAN identity of a
// registered account (never from a bank name or an EFT code: across the office those prove
// nothing) and writes nothing; processing loads the recognised files on request, each into its
// account through the company store, moves it into `Islendi/` and runs the account's bank run.
//
//   auto liste = gelen_kutusu::tara();                  // background worker; reads only
//   auto S = gelen_kutusu::isle(liste, ilerleme);       // job slot; loads and produces
//   S.durum_metni();  gelen_kutusu::satir_metni(S.islenen.first());
//
// Before loading, an account's working outputs are archived in the history store, so that the
// outputs the old statement produced can be brought back. The quick text of each file is read
// once per version of the file (path, modification time, size) and kept for the process.
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/firma/firma.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace cekirdek::gelen_kutusu {

// The inbox folder in the data root, and inside it the folder of processed files.
inline const QString KLASOR_ADI = QStringLiteral("Gelen_Ekstreler");
inline const QString ISLENDI_ADI = QStringLiteral("Islendi");
// The heading of a statement: the first characters of its search text.
inline constexpr int _BASLIK_BOLGESI = 600;

// States of an inbox file.
inline const QString TANINDI = QStringLiteral("tanindi");     // exactly one account matched
inline const QString AYNI = QStringLiteral("ayni");           // ... and its statement has these bytes
inline const QString BELIRSIZ = QStringLiteral("belirsiz");   // several accounts matched
inline const QString TANINMADI = QStringLiteral("tanimadi");  // no registered identity in the file
inline const QString DEGIL = QStringLiteral("degil");         // not a statement, or unreadable

// One file of the inbox.
struct GelenDosya {
    QString yol;
    QString ad;
    QString durum = TANINMADI;
    QString sebep;        // the state's reason sentence
    QString firma;        // company key, when recognised
    QString hesap_kodu;   // bank account code, when recognised
    QString banka;        // the account's bank name
    QString kural_yolu;   // the account's rule file
    QString donem;        // period label of the dates in the file
    QString engel;        // why a recognised file cannot be processed; empty when it can
    int gecmise_alinacak = 0;  // working outputs to archive before loading
    QStringList adaylar;  // ambiguous file: "<company> · <code>" of every matching account

    bool islenebilir() const { return durum == TANINDI && engel.isEmpty(); }
    bool operator==(const GelenDosya&) const = default;
};

// One processed file.
struct IslenenDosya {
    QString dosya;     // file name
    QString firma;
    QString hesap;     // account code
    QString banka;
    int gecmise = 0;   // outputs archived before loading
    QString ozet;      // the run's status text, or the failure text
    int hata = 0;      // audit errors; 1 when production failed
    int uyari = 0;     // audit warnings
    int bekleyen = 0;  // pending movements
    int hareket = 0;   // movements, after a successful run
    bool operator==(const IslenenDosya&) const = default;
};

// The result of processing.
struct IslemeSonucu {
    QList<IslenenDosya> islenen;
    QList<std::pair<QString, QString>> hatalar;  // (file name, reason) of the files not loaded

    // "%d ekstre işlendi"[", %d tanesinde bakılacak şey var"][" · %d dosya işlenemedi"].
    QString durum_metni() const;
};

// Progress: whole percent and a message.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;

// The inbox folder, formed from the data root at every call; creates nothing.
QString klasor();
// The same after creating the folder when it is missing.
QString klasoru_hazirla();
// Plain files directly in the inbox ending in .pdf, .xls or .xlsx (any case), without office
// lock files ("~$…"), in name order; empty when the folder does not exist.
QStringList dosyalar();

// One record per candidate file, in the order of `dosyalar()`, against `firmalar` (every
// company of the store when not given; not even read when the inbox holds no candidate).
// Writes nothing. A failure to list the companies propagates.
QList<GelenDosya> tara(const std::optional<QList<firma::Firma>>& firmalar = std::nullopt);

// Processes the processable files among `gelenler` in company, then account-code order:
// archive the account's working outputs, load the file as its statement, move it into
// `Islendi/` as "YYYYmmdd_HHMMSS <name>", run the account's bank run without AI, all under the
// company's run lock. A file whose load fails (its company held by another run included) is
// listed in `hatalar` and stays in the inbox; a run that fails after the load is
// a record with `hata` 1. A failure of the load step other than a refused value or a
// file-system error propagates.
IslemeSonucu isle(const QList<GelenDosya>& gelenler, const Ilerleme& ilerleme = {});

// The one-line summary of a processed file for the notification strip.
QString satir_metni(const IslenenDosya& kayit);

// ---- The bank run ------------------------------------------------------------------------------

// The bank run `isle` starts for one account: (company key, rule file) -> the run's record.
// Raises MotorHatasi for an expected failure.
using BankaKosusu = std::function<banka_akis::AktarimSonucu(const QString& firma, const QString& kural_yolu)>;
// The run `isle` uses now.
BankaKosusu _banka_kosusu();
// Replaces the run (tests); an empty function restores the real one.
void _banka_kosusu_koy(BankaKosusu kosu);

// Drops the quick texts kept in memory.
void _onbellegi_dus();

} // namespace cekirdek::gelen_kutusu
