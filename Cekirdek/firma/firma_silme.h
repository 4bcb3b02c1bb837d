#pragma once
// The deletions that remove a definition together with everything produced from it: a bank
// account (its rule file, POS file, statements, sub-ledgers, outputs and record sections), a
// POS definition (the POS file and the account's POS outputs; the bank account stays) and the
// produced Z vouchers of one period or of all. Each one zips its targets into the safety
// folder first and deletes them afterwards. Called on the GUI thread; each holds the
// company's run lock (firma::CalismaKilidi) while it works.
#include <QString>
#include <QStringList>

namespace cekirdek::firma {

// What an upload put into place and what it (or an account deletion) removed.
struct Yukleme {
    QString yol;          // the file now in place; empty for a removal or a deletion
    QStringList silinen;  // names (without folder) of the earlier inputs deleted
    int ayni = 0;         // earlier copies byte-identical to the new file, replaced without a safety copy
    QStringList cikti;    // outputs, reports and record files deleted with them
    QString yedek;        // safety zip of the deleted inputs; empty when none was made
    QString kart;         // note of the bank card completion, beginning with a blank; or empty
    QString bilgi;        // the reader's note of the sheet it read ("'Muavin' sayfası okundu"), or empty

    QString metin() const { return yol; }
    // Whether outputs made from an earlier input went with it: a result shown from them
    // describes files no longer there.
    bool ciktilar_gitti() const { return !cikti.isEmpty() || int(silinen.size()) > ayni; }
    bool operator==(const Yukleme&) const = default;
};

// The refusal of a deletion whose safety zip could not be written.
inline const QString YEDEK_ALINAMADI =
    QStringLiteral("Silme öncesi güvenlik yedeği alınamadı — hiçbir şey silinmedi.");

// Deletes the POS definition of the account `hesap_kodu` (the main account for an empty
// code): its POS file and its POS outputs and reports, then the depot copies left without a
// working file. The deleted paths; empty when there was nothing. Refuses (DegerHatasi,
// YEDEK_ALINAMADI) before deleting when the safety zip fails.
QStringList pos_kural_sil(const QString& ad, const QString& hesap_kodu = {});

// Deletes the produced Z vouchers and their reports of one period (of every period for an
// empty one), their orphaned depot copies and the company's Z entry of the last-run record.
// The Z record pool stays. The deleted paths; empty when there was nothing.
QStringList z_fisini_sil(const QString& ad, const QString& donem = {});

// Deletes the bank account defined by `kural_yolu` with its POS file, statements,
// sub-ledgers, outputs and record sections; the learned matches stay. An account whose code
// cannot stand in a name (firma::_hesap_kodu_ad_olur_mu) goes with its rule file alone.
// Refuses a missing rule file and the main account while other accounts exist; refuses
// (YEDEK_ALINAMADI) before deleting when the safety zip of the inputs fails.
Yukleme banka_sil(const QString& ad, const QString& kural_yolu);

} // namespace cekirdek::firma
