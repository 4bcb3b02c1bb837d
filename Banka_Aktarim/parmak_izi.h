#pragma once
// The movement fingerprint: the part of a statement description that stays the same from
// month to month (counterparty or the bank's wording), without IBANs, amounts, dates and
// reference numbers. Learning and decisions are made per fingerprint.
#include <QSet>
#include <QString>
#include <QStringList>

namespace banka_aktarim {

// Fingerprint of a description, possibly empty; at most 150 characters. A star-separated
// description gives its first field that names someone: leading fields made only of the
// bank's transaction-type words ("HAVALE GELEN", "EFT GİDEN", "FAST") are passed over; when
// every field is such, or has no lasting word, the whole text is used, as for bank-made texts.
QString parmak_izi(const QString& aciklama);

// The fingerprint earlier versions gave (the first star field of four characters or more,
// type words or not). Stored records keyed on it still match a description whose first
// field is a short type word ("EFT * ACME LTD" was "EFT ACME LTD").
QString onceki_parmak_izi(const QString& aciklama);

// The bank's transaction-type words, folded: HAVALE, EFT, FAST, GELEN, GIDEN, VIRMAN, ODEME …
// They say what kind of movement it is, never who paid or was paid. The fingerprint passes
// over fields made of them, and learning refuses a key made of them.
const QSet<QString>& islem_turu_kelimeleri();

// Whether every word of `metin` (at least one) is a transaction-type word: a decision keyed on
// such a text would book every counterparty's movement of that type to one account.
bool yalniz_islem_turu(const QString& metin);

// The sentence that refuses to learn such a key (and marks a stored one as not applied).
QString islem_turu_reddi(const QString& pi);

// Words of a text for the fingerprint and the learned lookup: the text folded with N, every
// maximal run of 0-9 and A-Z, in order.
QStringList parmak_kelimeleri(const QString& metin);

} // namespace banka_aktarim
