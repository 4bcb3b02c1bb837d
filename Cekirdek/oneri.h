#pragma once
// Small services every screen of a bank run shares: the note that says who or what decided a
// statement row, the short form of a transfer's counter bank account, and the company's
// frequently used accounts that head the account picker. Nothing here writes a file.
//
//   const KararNotu n = oneri::karar_notu(QStringLiteral("K3 Kira (KIRA ODEME)"));
//   n.metin;  // "Yapay Zeka Karar Verdi"   n.tur;  // "program"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::oneri {

// (short text, type, tooltip); type: virman, kullanici, program or bekleyen.
struct KararNotu {
    QString metin;
    QString tur;
    QString ipucu;
    bool operator==(const KararNotu&) const = default;
};

// The note of one statement row. `izi` is the decision label, `atlandi` the text naming the
// voucher that already booked the movement, `virman_kod`/`virman_adi` the counter bank account
// of a transfer, `bekleyen` whether the row is pending; `kullanici`, when not given, is true
// exactly for a label beginning "Ö " (a learned match); `gecici_onay`: the user left the row on
// the temporary account for this run only. Never fails.
KararNotu karar_notu(const QString& izi = {}, const QString& atlandi = {}, const QString& virman_kod = {},
                     const QString& virman_adi = {}, bool bekleyen = false, std::optional<bool> kullanici = std::nullopt,
                     bool gecici_onay = false);

// The text between a label's first "(" and its last ")", only when it ends with ")".
QString parantez_ici(const QString& izi);

// Code and name of a bank account joined by one blank, an IBAN-like run of the name longer
// than 12 characters shortened to its first 4 and last 4 characters ("TR12…0001").
QString virman_etiketi(const QString& kod, const QString& ad);

// The company's most used counter accounts among `secenekler` [(code, name)]: learned matches
// weigh their count (at least 1), each rule of the bank rule files 2, each code of `ek` 3;
// descending weight, equal weights in the order first seen, at most `sinir`.
QList<QPair<QString, QString>> sik_hesaplar(const QString& dizin, const QList<QPair<QString, QString>>& secenekler,
                                            const QStringList& ek = {}, int sinir = 10);

} // namespace cekirdek::oneri
