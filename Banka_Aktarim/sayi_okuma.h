#pragma once
// Numbers of a statement whose decimal separator and printing order are unknown: every
// admissible separator and order is tried on the raw cell texts, and the reading under
// which the balance chain holds best is kept. A vote taken from the way the numbers are
// written puts the proven separator first, so that it wins a tie of the chain.
#include "Banka_Aktarim/ekstre.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

namespace banka_aktarim {

// One table row as a reader cuts it: cell text per role (numeric cells hold only their number
// text) and the day, month and year of its date cell. A workbook's number cell is a number
// already: it stands in `sayi` and no separator changes it. `satir` is the row's number in the
// file (1 = the first row of a sheet), 0 where rows have no number (PDF).
struct HamSatir {
    QMap<QString, QString> hucre;
    QMap<QString, double> sayi;
    int gun = 0;
    int ay = 0;
    int yil = 0;
    int satir = 0;

    QString operator[](const QString& rol) const { return hucre.value(rol); }
};

// A raw row with its numbers read.
struct YorumKaydi {
    HamSatir ham;
    double tutar = 0;
    double bakiye = 0;
    double ek = 0;
};

// A cell of a movement row that is no number under a reading: the row's number in the file
// (0 where rows have none), its role and its text, and the row's day (invalid without one) and
// description, by which a reader whose rows have no number names it.
struct OkunamayanHucre {
    int satir = 0;
    QString rol;
    QString metin;
    QDate gun;
    QString aciklama;
};

struct Yorum {
    double pay = 0;        // share of holding links
    int kirik = 0;         // broken links
    QString ayrac;         // "tr" (1.234,56), "en" (1,234.56), or "hucre": each cell by its own writing
    QList<YorumKaydi> kayitlar;  // in the chosen order
    // The signs read as the statement means them apart from how they are written: a debit
    // column written with minus signs holds money out as it stands (credit + debit), and beside
    // a B/A column an amount is out by its size for a direction beginning with "B", in for one
    // beginning with "A".
    bool mutlak = false;
    bool ters = false;     // the printed order reversed
    // The first row this reading could not read, left out of `kayitlar`, or the cell of a row at
    // a broken link that is no number in the statement's writing (the separator the cells vote
    // for): a reading with it is short or wrong and never reaches a voucher; the reader names
    // the cell.
    std::optional<OkunamayanHucre> okunamayan;
};

inline constexpr double ZINCIR_TOLERANSI = 0.011;

// Number of a cell under separator `ayrac` ("tr": "." groups thousands, "," decimals;
// "hucre": each text decides; anything else: "," groups thousands), or nothing. The one rule of amount cells
// (altyapi::tablo_tutari): currency words, parentheses and dashes for minus, blanks between
// digit groups.
std::optional<double> _gnl_sayi(const QString& metin, const QString& ayrac);

// "tr", "en", or empty text when the written numbers do not decide.
QString _gnl_ayrac_oyu(const QList<HamSatir>& ham, const QSet<QString>& roller);

// The best interpretation, or nothing when no separator gives a usable reading: every
// separator, the signs as written and (with a B/A column or debit and credit columns) by their
// size and direction, and both orders are scored by the chain; a later candidate replaces an
// earlier one only with a strictly higher share, or an equal one leaving fewer rows unread, so
// the vote, the signs as written and the printed order win every other tie. A reading is taken
// at once only when its chain holds whole and it reads every row. `ondalik` ("tr"/"en") and `sira` ("kronolojik"/"ters") come
// from a statement layout.
std::optional<Yorum> _gnl_en_iyi_yorum(const QList<HamSatir>& ham, const QSet<QString>& roller,
                                       const QString& ondalik = {}, const QString& sira = {});

// The reading a statement is read by, one rule for every reader: the best interpretation when it
// reads every movement row. While the readings are compared a tenth of the rows may stay unread;
// a movement is never left out of a voucher, so a best reading that leaves a row unread (or
// holds, at a broken link, a cell that is no number in the statement's writing) gives no
// reading but that row's cell, which the reader names. Neither when no separator reads the rows.
struct EksiksizYorum {
    std::optional<Yorum> yorum;
    std::optional<OkunamayanHucre> okunamayan;
};
EksiksizYorum eksiksiz_yorum(const QList<HamSatir>& ham, const QSet<QString>& roller, const QString& ondalik = {},
                             const QString& sira = {});

struct ZincirPuani {
    double pay = 0;
    int kirik = 0;
};
// One raw row read under separator `ayrac` with the signs as written or (`mutlak`) by size and
// direction; nothing when its balance or amount cannot be read.
std::optional<YorumKaydi> _gnl_kayit(const HamSatir& h, const QSet<QString>& roller, const QString& ayrac,
                                     bool mutlak = false);

// The cell of a raw row that `_gnl_kayit` cannot read under `ayrac`: the balance, then the
// amount, then the debit and the credit cell; nothing when the row reads.
std::optional<OkunamayanHucre> _gnl_okunamayan(const HamSatir& h, const QSet<QString>& roller, const QString& ayrac);

// (share, broken links) of the balance chain over records in their order.
ZincirPuani _zincir_puani(const QList<YorumKaydi>& kayitlar);
ZincirPuani _zincir_puani(const HareketListesi& hareketler);

} // namespace banka_aktarim
