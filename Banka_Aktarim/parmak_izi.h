#pragma once
// The movement fingerprint: the part of a statement description that stays the same from
// month to month (counterparty or the bank's wording), without IBANs, amounts, dates and
// reference numbers. Learning and decisions are made per fingerprint.
#include <QString>
#include <QStringList>

namespace banka_aktarim {

// Fingerprint of a description, possibly empty; at most 150 characters.
QString parmak_izi(const QString& aciklama);

// Words of a text for the fingerprint and the learned lookup: the text folded with N, every
// maximal run of 0-9 and A-Z, in order.
QStringList parmak_kelimeleri(const QString& metin);

} // namespace banka_aktarim
