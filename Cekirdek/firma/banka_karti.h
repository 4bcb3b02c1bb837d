#pragma once
// Bank cards from the chart of accounts: what the chart and the statement already say about a
// bank account, so that the user is not asked for it. The currency of a chart account from its
// name and its parents' names, an IBAN written into an account name, a short bank name, the
// chart's bank accounts (the leaf accounts under 102) as card candidates, cards opened for the
// chosen candidates in one go, and a card's missing IBAN and bank name filled from an uploaded
// statement. Nothing is guessed: a foreign account whose currency cannot be read is left
// without one so that the screen asks. Cards are opened only through the company store's
// `banka_ekle`; this module writes no new rule file itself.
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Cekirdek/hizmet/ayarlar.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

namespace cekirdek::banka_karti {

// Currency code -> spellings, searched in this order (TRY first).
const QList<std::pair<QString, QStringList>>& PARA_BIRIMLERI();
// The foreign currencies in the order the bank dialog offers them.
const QStringList& DOVIZ_SIRASI();
// Currency symbols, tested in this order.
const QList<std::pair<QString, QString>>& _SEMBOLLER();
// Words that say foreign currency without naming one.
const QStringList& _DOVIZ_KELIMELERI();
// Leading characters of a statement's text taken as its header.
inline constexpr int _BASLIK_BOLGESI = banka_aktarim::BASLIK_BOLGESI;

// The words of a text: folded by the engine's fold, split at every run of characters other
// than A-Z and 0-9, empty pieces dropped.
QStringList _kelimeler(const QString& metin);

// A card candidate from the chart.
struct PlanBankasi {
    QString kod;         // chart code
    QString ad;          // account name
    QString banka_adi;   // derived bank name
    QString iban;        // "TR" and 24 digits, or empty
    bool doviz = false;  // foreign-currency account
    QString para_birimi; // currency code; empty when foreign but unknown
    bool kayitli = false;  // a card with this code exists
    bool operator==(const PlanBankasi&) const = default;
};

// Result of opening cards in bulk.
struct TopluEkleme {
    QList<std::pair<QString, QString>> eklenen;  // (code, bank name) opened
    QList<std::pair<QString, QString>> hatalar;  // (code, reason) refused
};

// Refusals of bulk opening.
inline const QString GECICI_YOK = QStringLiteral("Geçici hesap seçilmedi.");
inline const QString GECICI_AYNI = QStringLiteral("geçici hesapla aynı kod");
inline const QString BIRIM_YOK = QStringLiteral("döviz hesabının para birimi seçilmedi");

// (foreign, currency code) of a chart account from its name and its parents' names (nearest
// first); the code itself is not consulted. Pure.
std::pair<bool, QString> para_birimi_coz(const QString& kod, const QString& ad, const QStringList& ust_adlar = {});
// The IBAN written in an account name ("TR" and 24 digits, upper case, no blanks); empty when
// none, or when the digits run on past 24.
QString iban_adda(const QString& ad);
// The IBAN without blanks, upper-cased, in groups of four separated by single blanks.
using ayarlar::iban_bicimle;
// Short bank name for a card: the account name without IBANs, currency and account words; the
// IBAN's bank or the whole name when nothing is left; a foreign unit appended.
QString banka_adi_cikar(const QString& ad, const QString& iban, const QString& birim);
// The chart's leaf accounts under "102." as candidates, TL ones first, each group by code.
// DegerHatasi with PLAN_YOK_MESAJI when the chart cannot be found or holds no account rows.
QList<PlanBankasi> plan_bankalari(const QString& firma);
// Suggested voucher-number suffix of a new extra account; never "1".
QString fis_eki_onerisi(const QSet<QString>& kullanilan, int hesap_sayisi);
// Opens a card for each chosen candidate through banka_ekle; one card's refusal never stops
// the others. DegerHatasi GECICI_YOK for a blank default account code.
TopluEkleme plandan_ekle(const QString& firma, const QList<PlanBankasi>& adaylar, const QString& varsayilan_kod,
                         const QString& varsayilan_ad = {}, const QString& belge_turu = QStringLiteral("MF"));
// The header of a statement's text (the engine's, Banka_Aktarim/ekstre_kimligi.h): its lines
// above the movement table, never a movement's description. Pure.
using banka_aktarim::ekstre_basligi;
// The IBAN of a statement's owner from its header alone (ekstre_basligi), or empty when it
// cannot be decided; `haric` are IBANs to leave out (the other cards'). An IBAN that only a
// movement's description names is a counterparty's and never the owner's. Pure.
QString ekstre_ibani(const QString& metin, const QStringList& haric = {});
// The refusal of a statement uploaded onto the account `hesap` is read for: the engine's one
// check of its titles (banka_aktarim::hesap_uyusmazligi, every sheet's), which names both
// accounts, and the word that the card's old statement stays (`eski_ekstre_var`) or that the
// card has none yet; empty when it may go onto the card.
QString kart_uyusmazligi(const banka_aktarim::EkstreHesabi& hesap, const QString& ekstre_yolu, bool eski_ekstre_var);
// That refusal for the sentence `cumle` of the check (empty text for none).
QString kart_reddi(const QString& cumle, bool eski_ekstre_var);
// Completes a card from its uploaded statement: a note for the upload message beginning with
// a blank, or empty. Writes the rule file only when the card had no IBAN and the statement's
// owner is decided. Never raises.
QString ekstreden_tamamla(const QString& firma, const QString& kural_yolu, const QString& ekstre_yolu);

} // namespace cekirdek::banka_karti
