// The result panel's statement decisions: deciding a fingerprint on screen, the rule route for
// a fingerprint that cannot carry one, removing, assigning every visible row, saving to the
// company's learned matches, reverting, and the question before unsaved decisions are left.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Altyapi/sayi_eki.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace dn = arayuz::diyalog_oneri;
namespace on = cekirdek::oneri;

// The rule text of a row whose decision is not saved yet. It does not begin with OGRENILMIS, so
// the learned-row tests below pass over such a row and its decision is found through
// ekstre_kararlar instead.
const QString KARAR_ETIKETI = QStringLiteral("hesap kararı — Kaydet ve Hafızaya Al bekliyor");
// Begins with the same characters as OGRENILMIS on purpose of the prefix tests: a row saved in
// this session counts as learned at once, so its decision can be removed from the memory without
// producing again. Keep the two beginnings equal when either text changes.
const QString KAYDEDILDI_ETIKETI = QStringLiteral("Ö öğrenilmiş (bu oturumda kaydedildi)");
const QString VARSAYILAN_ETIKETI = QStringLiteral("VARSAYILAN");
// Compared with startsWith, never for equality, so a label may carry more text after it.
const QString OGRENILMIS = QStringLiteral("Ö öğrenilmiş");

// The company's other bank account with this code, or none.
std::optional<HesapCifti> oz_banka(const AktarimSonucu& S, const QString& kod) {
    // The code is compared exactly and the first match wins; an empty list gives none, which the
    // callers turn into empty code and name for the note.
    for (const HesapCifti& h : S.oz_banka_hesaplari)
        if (h.first == kod) return h;
    return std::nullopt;
}

// The text, its kind and its tooltip come from one KararNotu and are written together, so a row
// never shows the text of one note with the tooltip of another.
void notu_yaz(EkstreSatiri& s, const on::KararNotu& n) {
    s.notlar = n.metin;
    s.not_turu = n.tur;
    s.not_ipucu = n.ipucu;
}

// A question box through the dialog door; the button pressed.
QAbstractButton* sor(QMessageBox& kutu) {
    // The returned button belongs to the box, so the caller must compare it while the box is still
    // alive. It is null when no button was recorded.
    modal::ac(kutu);
    return kutu.clickedButton();
}

} // namespace

// ---- A. Deciding a fingerprint ----

void EkranSonuc::_ekstre_pi_karari(const QString& pi, const QString& kod, const QString& ad) {
    // A decision on one fingerprint is a write followed by a refresh. The two are apart so that
    // _ekstre_gorunenlere_ata can write many fingerprints and refresh the summary, buttons and
    // cards once.
    if (!sonuc || pi.isEmpty() || kod.isEmpty()) return;
    _pi_kararini_yaz(pi, kod, ad);
    _kararlardan_sonra();
}

// Records the decision in ekstre_kararlar and writes it on every row the index lists for the
// fingerprint, including rows the search hides. No file is touched here; callers must run
// _kararlardan_sonra afterwards.
void EkranSonuc::_pi_kararini_yaz(const QString& pi, const QString& kod, const QString& ad) {
    if (!sonuc || pi.isEmpty() || kod.isEmpty()) return;
    ekstre_kararlar.koy(pi, {kod, ad});
    const auto virman = oz_banka(*sonuc, kod);
    const on::KararNotu n = on::karar_notu({}, {}, virman ? virman->first : QString(), virman ? virman->second : QString(),
                                           false, true);
    const QString notlar = n.metin + QStringLiteral(" — Kaydet bekliyor");
    const QString ipucu = n.ipucu + QStringLiteral("\n\n'Kaydet ve Hafızaya Al' kalıcılaştırır, 'Tüm Kararları Geri Al' vazgeçer.");
    QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    for (int r : _izler().satirlar(pi)) {
        EkstreSatiri& s = L[r];
        // The row's original is taken before the first overwrite and kept after that. If a row on
        // account A is decided to B and then to C, the second pass finds the key and leaves it, so
        // undoing gives A. Taking it again would store B as the original.
        if (!_ekstre_asillar.contains(r)) _ekstre_asillar.insert(r, EkstreAsli::al(s));
        // A decided row no longer stands on the temporary account, so neither its temporary
        // approval nor its pending mark may survive the decision.
        _ekstre_gecici_onayli.remove(r);
        s.bekleyen = false;
        s.hesap = kod;
        s.hesap_adi = ad;
        s.kural = KARAR_ETIKETI;
        s.notlar = notlar;
        s.not_turu = n.tur;
        s.not_ipucu = ipucu;
        ekstre_modeli->rol_notu_yaz(r, std::nullopt);
        _ekstre_satiri_tazele(r, true);
    }
    // The index is derived from the rows, so it is refreshed after all of them carry the new
    // account. It also stays out of the loop above, which is still walking the index's own row
    // list.
    _izleri_tazele(pi);
}

// Brings everything outside the rows into step with ekstre_kararlar. It recounts from the current
// state, so it belongs after the last row is written.
void EkranSonuc::_kararlardan_sonra() {
    _ekstre_ozet_yaz();
    _ekstre_gecici_durumu();
    _ekstre_kaydet_durumu();
    _bekleyenleri_tazele();
    tazeligi_tazele();
}

// Builds the index on first use and again whenever it no longer fits the current rows, so callers
// need no setup step. The result is a reference to the shared member: a later rebuild or refresh
// changes what the caller is holding.
const IzDizini& EkranSonuc::_izler() const {
    if (!sonuc) {
        // Without a result there are no rows to index, yet a reference must be returned; the
        // static empty index outlives the call.
        static const IzDizini bos;
        return bos;
    }
    if (!_iz_dizini.gecerli(sonuc->ekstre_dokumu)) _iz_dizini.kur(sonuc->ekstre_dokumu);
    return _iz_dizini;
}

// Refreshes one fingerprint instead of rebuilding the whole index. Every method here that changes
// the account of a fingerprint's rows calls it once those rows are written.
void EkranSonuc::_izleri_tazele(const QString& pi) {
    if (sonuc) _iz_dizini.tazele(pi, sonuc->ekstre_dokumu);
}

// Redraws one row and asks ekstre_kararlar whether it is still undecided or carries an unsaved
// decision. The caller must therefore remove or clear decisions before calling this, or the row is
// drawn as decided. Row numbers outside the list are ignored.
void EkranSonuc::_ekstre_satiri_ciz(int r) {
    if (!sonuc || r < 0 || r >= sonuc->ekstre_dokumu.size()) return;
    const QString& pi = sonuc->ekstre_dokumu[r].pi;
    _ekstre_notunu_tazele(r);
    _ekstre_satiri_tazele(r, !pi.isEmpty() && ekstre_kararlar.contains(pi));
}

// ---- B, C. Changing a row's account ----

bool EkranSonuc::_kural_yolu_mu(const QString& pi) const {
    // True sends the row to the rule panel instead of the memory: the fingerprint is empty, its
    // rows stand on several accounts, or it does not tell different movements apart. One memorised
    // account would be wrong for some of the rows in the last two cases.
    if (!sonuc || pi.isEmpty()) return true;
    return _izler().cok_hesapli(pi) || _izler().ayirt_etmiyor(pi, sonuc->ekstre_dokumu);
}

// Builds the short list offered in the account dialogs: accounts of the unsaved decisions first,
// from the last key back, then the result's own frequent accounts. An account missing from the
// plan is left out, and each code appears once. With decisions on A, B, A the list begins A, B.
QList<HesapCifti> EkranSonuc::_sik_hesaplar() const {
    QList<HesapCifti> l;
    if (!sonuc) return l;
    QHash<QString, QString> plan;
    for (const HesapCifti& h : sonuc->plan_secenekleri) plan.insert(h.first, h.second);
    QSet<QString> alinan;
    const QStringList& piler = ekstre_kararlar.anahtarlar();
    for (auto i = piler.crbegin(); i != piler.crend(); ++i) {
        const QString kod = ekstre_kararlar.bul(*i)->first;
        if (!plan.contains(kod) || alinan.contains(kod)) continue;
        alinan << kod;
        // The name comes from the plan and not from the decision, so the dialog shows a code with
        // the name the plan gives it.
        l << HesapCifti{kod, plan.value(kod)};
    }
    for (const HesapCifti& h : sonuc->sik_hesaplar) {
        if (!plan.contains(h.first) || alinan.contains(h.first)) continue;
        alinan << h.first;
        l << h;
    }
    // The limit is applied after joining, so decisions take places first: five accounts from
    // decisions leave at most seven for the frequent ones. A shorter list is returned whole.
    return l.mid(0, 12);
}

void EkranSonuc::_ekstre_hesap_degistir(int r) {
    if (!_ekstre_duzenlenebilir() || r < 0 || r >= sonuc->ekstre_dokumu.size()) return;
    // A copy, not a reference: the dialog runs its own event loop, and the decision afterwards
    // rewrites the very rows this one comes from while its fingerprint is still in use.
    const EkstreSatiri satir = sonuc->ekstre_dokumu[r];
    if (_kural_yolu_mu(satir.pi)) {
        _cekirdeksiz_satir(r, satir);
        return;
    }
    const bool kaldirilabilir = _ekstre_kaldirilabilir(satir.pi);
    dn::HesapSecDiyalogu d(secici_listesi(sonuc->plan_secenekleri), satir.aciklama, this, secici_listesi(sonuc->oz_banka_hesaplari),
                           kaldirilabilir, {}, {}, secici_listesi(_sik_hesaplar()));
    if (modal::ac(d) != QDialog::Accepted) return;
    // Removal is looked at before the chosen account, so a dialog closed through it never assigns.
    // Accepting with neither leaves the row as it was.
    if (d.kaldir) _ekstre_kararini_kaldir(satir.pi);
    else if (!d.secim.first.isEmpty()) _ekstre_pi_karari(satir.pi, d.secim.first, d.secim.second);
}

// Turns the choice into a prepared rule instead of a memorised decision: it picks the key and the
// sentence explaining why, fills the rule panel and stops. Nothing is put in ekstre_kararlar, so
// the save button does not count it.
void EkranSonuc::_cekirdeksiz_satir(int /*r*/, const EkstreSatiri& satir) {
    dn::HesapSecDiyalogu d(secici_listesi(sonuc->plan_secenekleri), satir.aciklama, this, secici_listesi(sonuc->oz_banka_hesaplari),
                           false, {}, {}, secici_listesi(_sik_hesaplar()));
    d.setWindowTitle(QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
    if (modal::ac(d) != QDialog::Accepted || d.kaldir || d.secim.first.isEmpty()) return;
    QString anahtar, sebep;
    // Shortened for the message alone; the rule key is taken from the full description.
    const QString kisa = satir.aciklama.left(60);
    // The branches go from the most specific reason to the plainest, and the first that holds
    // gives the sentence the user reads. The first three use the whole trimmed description as key,
    // because the fingerprint is exactly what fails to separate these rows.
    if (!satir.pi.isEmpty() && on::pi_ayirt_etmiyor(satir.pi, sonuc->ekstre_dokumu)) {
        anahtar = satir.aciklama.trimmed();
        sebep = QStringLiteral("“%1” hareketlerinin açıklama çekirdeği aynı (“%2”) — ayırt eden bilgi NUMARADA ve hafıza "
                               "numaraları atar. Karar bu ize yazılsaydı numarası farklı hareketler de aynı hesaba "
                               "giderdi.")
                    .arg(kisa, satir.pi);
    } else if (on::yalniz_islem_turu(satir.pi)) {
        anahtar = satir.aciklama.trimmed();
        sebep = on::islem_turu_reddi(satir.pi);
    } else if (!satir.pi.isEmpty()) {
        // Rows of this fingerprint stand on different accounts: one memorised account would move them all.
        anahtar = satir.aciklama.trimmed();
        sebep = QStringLiteral("“%1” açıklama çekirdeğini (“%2”) taşıyan hareketler farklı hesaplara yazılmış — karar bu "
                               "ize yazılsaydı hepsi aynı hesaba giderdi.")
                    .arg(kisa, satir.pi);
    } else {
        // With no fingerprint a key is derived from the description; if that comes out empty the
        // whole trimmed description is used, so the panel is not opened with an empty key merely
        // because nothing could be derived.
        anahtar = on::cekirdeksiz_anahtar(satir.aciklama);
        if (anahtar.isEmpty()) anahtar = satir.aciklama.trimmed();
        sebep = QStringLiteral("“%1” sabit bir açıklama çekirdeği üretmiyor (yalnız numara taşıyor) — bu satır hafızaya "
                               "alınamaz.")
                    .arg(kisa);
    }
    // The panel is opened with its key first, then given the account; the note comes after both
    // and names the same two values. Focus ends on the apply button, leaving the writing of the
    // rule to the user.
    _kural_panelini_ac(anahtar);
    ekstre_kural_hesap_ata(d.secim.first, d.secim.second);
    ekstre_notu->setText(QStringLiteral("%1 Kalıcı çözümü KURALDIR: anahtar “%2”, hesap %3 hazırlandı — aşağıdaki "
                                        "'Uygula' kuralı yazar ve YALNIZ eşleşen hareketlere işler (sayısı panelde "
                                        "yazıyor).")
                             .arg(sebep, anahtar, d.secim.first));
    kural_uygula->setFocus();
}

// ---- D. Removing a decision ----

bool EkranSonuc::_ekstre_kaldirilabilir(const QString& pi) const {
    // There is something to remove when the fingerprint has an unsaved decision or when one of its
    // rows is labelled as learned. Rows placed by other means offer no removal.
    if (!sonuc || pi.isEmpty()) return false;
    if (ekstre_kararlar.contains(pi)) return true;
    for (const EkstreSatiri& s : sonuc->ekstre_dokumu)
        if (s.pi == pi && s.kural.startsWith(OGRENILMIS)) return true;
    return false;
}

// Removes one layer at a time. An unsaved decision over a learned match has replaced the learned
// label on the rows, so the first removal brings the learned row back and leaves the memory alone;
// a second removal then forgets the match.
void EkranSonuc::_ekstre_kararini_kaldir(const QString& pi) {
    if (!sonuc || pi.isEmpty()) return;
    QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    // Read before any row is touched, because the loop further down overwrites the labels this
    // depends on.
    bool kayitli = false;
    for (const EkstreSatiri& s : L)
        if (s.pi == pi && s.kural.startsWith(OGRENILMIS)) kayitli = true;
    bool silindi = false;
    if (kayitli) {
        // The memory is changed before the screen. If forgetting fails, the method leaves with
        // decisions, originals and rows all untouched, so the user can try again.
        try {
            // The wait cursor lives in the try block and is destroyed before the catch body runs,
            // so the error box does not open under it.
            const b::bekleme_imleci imlec;
            // True only if records were really deleted. The note's wording, the advice to produce
            // again and the degisti signal all hang on this, not on the label having looked
            // learned.
            silindi = !cekirdek::ogrenme::unut(sonuc->firma, sonuc->kural_yolu, {pi}).silinen_kayitlar.isEmpty();
        } catch (...) {
            modal::bildir(this, QMessageBox::Critical, QStringLiteral("Karar kaldırılamadı"),
                          cekirdek::hata_metni::kullanici_cumlesi());
            return;
        }
    }
    // Must come before the rows are redrawn below, since _ekstre_satiri_ciz looks the fingerprint
    // up here.
    ekstre_kararlar.sil(pi);
    const on::KararNotu bekleyen = on::karar_notu(VARSAYILAN_ETIKETI, {}, {}, {}, true);
    int n = 0;
    for (int r = 0; r < L.size(); ++r) {
        EkstreSatiri& s = L[r];
        if (s.pi != pi) continue;
        ++n;
        // Taking the original also deletes it from the store, so a later decision on this row
        // records a fresh one.
        const std::optional<EkstreAsli> asli =
            _ekstre_asillar.contains(r) ? std::optional(_ekstre_asillar.take(r)) : std::nullopt;
        // The original is put back only when no learned match was involved. After forgetting one,
        // an original could bring back the account just forgotten, so the row goes to the default
        // account as pending instead.
        if (asli && !kayitli) {
            asli->geri_koy(s);
        } else {
            s.bekleyen = true;
            s.hesap = sonuc->varsayilan_hesap.first;
            s.hesap_adi = sonuc->varsayilan_hesap.second;
            s.kural = VARSAYILAN_ETIKETI;
            notu_yaz(s, bekleyen);
        }
        _ekstre_gecici_onayli.remove(r);
        _ekstre_satiri_ciz(r);
    }
    _izleri_tazele(pi);
    _ekstre_ozet_yaz();
    _ekstre_gecici_durumu();
    _ekstre_kaydet_durumu();
    _bekleyenleri_tazele();
    ekstre_notu->setText(QStringLiteral("%1 satırın hesap kararı kaldırıldı%2 — satırlar yeniden boş ('—') ve geçici "
                                        "hesaba düşüyor.%3")
                             .arg(QString::number(n), silindi ? QStringLiteral(" ve HAFIZADAN silindi") : QString(),
                                  silindi ? QStringLiteral("  Fişe yansıması için '%1'.").arg(uret_dugme_metni())
                                          : QString()));
    tazeligi_tazele();
    // Sent only when the memory changed; dropping an unsaved decision alters nothing outside this
    // screen.
    if (silindi) Q_EMIT degisti();
}

// ---- E. Every visible row ----

void EkranSonuc::_ekstre_toplu_ata() {
    if (!_ekstre_duzenlenebilir()) return;
    // Counts the rows that pass the search, and the dialog's heading repeats that number. With
    // none left there is nothing to ask.
    const int gorunen = ekstre_suzgeci->rowCount();
    if (gorunen == 0) return;
    dn::HesapSecDiyalogu d(secici_listesi(sonuc->plan_secenekleri), {}, this, secici_listesi(sonuc->oz_banka_hesaplari), false,
                           QStringLiteral("Aramayla eşleşen %1 hareket — “%2”")
                               .arg(QString::number(gorunen), ekstre_ara->text().trimmed()),
                           {}, secici_listesi(_sik_hesaplar()));
    d.setWindowTitle(QStringLiteral("Eşleşenlere hesap ata"));
    if (modal::ac(d) != QDialog::Accepted || d.kaldir || d.secim.first.isEmpty()) return;
    _ekstre_gorunenlere_ata(d.secim.first, d.secim.second);
}

// Assigns by fingerprint, not by row, and returns the number of fingerprints. Say the search shows
// nine rows: four share one fingerprint, three have none, with one of those already on the account
// through rule 7, and two have a fingerprint with several accounts, neither on this one. The
// result is 1, and the note reports one group, one row already there (K7), two without a
// fingerprint and two skipped.
int EkranSonuc::_ekstre_gorunenlere_ata(const QString& kod, const QString& ad) {
    if (!sonuc) return 0;
    QStringList piler;
    QSet<QString> alinan;
    // Rows left out that already stand on the account (a rule took them) are counted apart,
    // with the rules that took them: nothing is missing for them.
    int izsiz = 0, cok_hesapli = 0, zaten = 0;
    QList<int> zaten_kurallar;
    const IzDizini& izler = _izler();
    for (int i = 0; i < ekstre_suzgeci->rowCount(); ++i) {
        // The loop counts rows of the filtered view; the statement list needs the row number of
        // the source model, and the two differ as soon as a search hides something.
        const int r = ekstre_suzgeci->mapToSource(ekstre_suzgeci->index(i, 0)).row();
        const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
        const QString& pi = s.pi;
        // Such a row cannot take a memorised decision. It is then sorted by whether it already
        // stands on the wanted account, and only if not, by what stopped it.
        const bool atlanir = pi.isEmpty() || izler.cok_hesapli(pi);
        if (atlanir && !kod.isEmpty() && !s.bekleyen && s.hesap == kod) {
            ++zaten;
            // Each rule number is noted once, however many rows it took; rows whose label gives no
            // positive number still count as already there.
            if (const int no = kural_no(s.kural); no > 0 && !zaten_kurallar.contains(no)) zaten_kurallar << no;
        } else if (pi.isEmpty()) ++izsiz;
        else if (izler.cok_hesapli(pi)) ++cok_hesapli;
        else if (!alinan.contains(pi)) {
            alinan << pi;
            piler << pi;
        }
    }
    // Written only after the scan has ended: every write changes the rows and the index, and the
    // scan reads both.
    for (const QString& pi : std::as_const(piler)) _pi_kararini_yaz(pi, kod, ad);
    if (!piler.isEmpty() && !kod.isEmpty()) _kararlardan_sonra();
    QString not_;
    if (!piler.isEmpty())
        not_ = QStringLiteral("%1 grup (%2) %3 hesabına atandı — 'Kaydet ve Hafızaya Al' ile öğrenilir.")
                   .arg(QString::number(piler.size()), ekstre_ara->text().trimmed(), kod);
    else if (!zaten)
        not_ = QStringLiteral("Hiçbir satır %1 hesabına atanmadı.").arg(kod);
    if (zaten) {
        QStringList k;
        for (int no : std::as_const(zaten_kurallar)) k << QStringLiteral("K%1").arg(no);
        if (!not_.isEmpty()) not_ += QStringLiteral("  ");
        not_ += QStringLiteral("%1 satır zaten %2 hesabında%3 — yeniden atanmadı.")
                    .arg(QString::number(zaten), kod,
                         k.isEmpty() ? QString() : QStringLiteral(" (%1 kuralı)").arg(k.join(QStringLiteral(", "))));
    }
    if (izsiz) not_ += QStringLiteral("  %1 satırın açıklama çekirdeği boş, atlandı.").arg(izsiz);
    if (cok_hesapli)
        not_ += QStringLiteral("  %1 satırın açıklaması birden çok hesaba işaret ediyor (aynı açıklamalı hareketler farklı "
                               "hesaplara gitmiş), atlandı — bunlar için kural yazın.")
                    .arg(cok_hesapli);
    ekstre_notu->setText(not_);
    return int(piler.size());
}

// ---- G, H. Saving ----

EkstreKararlari EkranSonuc::_hafiza_adaylari() const {
    // The program's own matches that could be memorised, without the fingerprints the user has
    // decided. The two sets therefore never overlap, and a match cannot compete with a decision
    // when saving.
    EkstreKararlari a;
    if (!sonuc) return a;
    const IzDizini& izler = _izler();
    for (const auto& [ilk, pi] : izler.aday_sirasi())
        if (!ekstre_kararlar.contains(pi)) a.koy(pi, izler.aday(pi)->cift);
    return a;
}

void EkranSonuc::_ekstre_kaydet_durumu() {
    const int n = ekstre_kararlar.size();
    // Only what the user decided is saved by the button: the program's matches alone ask for
    // nothing.
    dugme_kaydet->setEnabled(n > 0);
    dugme_kaydet->setText(n ? QStringLiteral("Kaydet ve Hafızaya Al (%1)").arg(n) : QStringLiteral("Kaydet ve Hafızaya Al"));
    dugme_geri_al->setText(QStringLiteral("Tüm Kararları Geri Al (%1)").arg(n));
    dugme_geri_al->setVisible(n > 0);
    // A decision to save brings the statement's bottom row back out of the menu (and, at the
    // last level, takes the panel's row into it).
    if (_yer_duzeyi >= 9) _yer_duzeyini_uygula(_yer_duzeyi);
    _zincir_tazele();
}

// Shows what will be memorised and saves after approval. False means that nothing was saved: no
// decisions, a cancelled dialog or a failed save.
bool EkranSonuc::_ekstre_kaydet_sor() {
    if (!sonuc || ekstre_kararlar.isEmpty()) return false;
    const EkstreKararlari adaylar = _hafiza_adaylari();
    const auto& dokum = sonuc->ekstre_dokumu;
    QDialog d(this);
    d.setObjectName(QStringLiteral("hafiza_sorusu"));
    d.setWindowTitle(QStringLiteral("Kaydet ve Hafızaya Al"));
    auto* dz = new QVBoxLayout(&d);
    auto* ust = new QLabel(QStringLiteral("Şu %1 kararınız kalıcı hafızaya alınır; sonraki ekstrelerde bu açıklamalar "
                                          "kendiliğinden aynı hesaba gider:")
                               .arg(ekstre_kararlar.size()),
                           &d);
    ust->setWordWrap(true);
    dz->addWidget(ust);
    auto* kararlar = new QListWidget(&d);
    kararlar->setObjectName(QStringLiteral("kararlar_listesi"));
    kararlar->addItems(kayit_satirlari(ekstre_kararlar, dokum));
    kararlar->setSelectionMode(QAbstractItemView::NoSelection);
    dz->addWidget(kararlar, 1);
    QListWidget* eslesmeler = nullptr;
    if (!adaylar.isEmpty()) {
        auto* alt = new QLabel(QStringLiteral("Programın bulduğu %1 eşleşme sizin kararınız değil: işaretlemediğiniz "
                                              "kaydedilmez, motor onları her aktarımda yeniden bulur.")
                                   .arg(adaylar.size()),
                               &d);
        alt->setWordWrap(true);
        dz->addWidget(alt);
        eslesmeler = new QListWidget(&d);
        eslesmeler->setObjectName(QStringLiteral("eslesmeler_listesi"));
        for (const QString& satir : kayit_satirlari(adaylar, dokum)) {
            auto* o = new QListWidgetItem(satir, eslesmeler);
            // The flags leave out selection but allow ticking, and every match starts unticked, so
            // none is memorised unless the user asks for it.
            o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            o->setCheckState(Qt::Unchecked);
        }
        dz->addWidget(eslesmeler, 1);
    }
    auto* dugmeler = new QDialogButtonBox(&d);
    QPushButton* kaydet = dugmeler->addButton(QStringLiteral("Kaydet ve Hafızaya Al"), QDialogButtonBox::AcceptRole);
    dugmeler->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    kaydet->setDefault(true);
    connect(dugmeler, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    dz->addWidget(dugmeler);
    d.resize(720, d.sizeHint().height());
    if (modal::ac(d) != QDialog::Accepted) return false;
    EkstreKararlari secilen;
    // The list does not exist when there were no matches; the null test in the condition then ends
    // the loop at once.
    for (int i = 0; eslesmeler && i < eslesmeler->count(); ++i)
        if (eslesmeler->item(i)->checkState() == Qt::Checked) {
            // List row i is taken to be key i. This holds as long as kayit_satirlari gives one
            // line per fingerprint in key order and the list is not sorted.
            const QString& pi = adaylar.anahtarlar().at(i);
            secilen.koy(pi, *adaylar.bul(pi));
        }
    // The address is passed even if nothing was ticked. An empty selection saves the decisions
    // alone, while a null pointer makes _ekstre_kaydet take all of the program's matches.
    return _ekstre_kaydet(&secilen);
}

// Sends decisions and matches to the memory in one call, then brings the rows into step with the
// answer. It returns false only if that call throws; having nothing to save, or having some
// entries refused, still returns true.
bool EkranSonuc::_ekstre_kaydet(const EkstreKararlari* secilen) {
    if (!sonuc) return true;
    const EkstreKararlari adaylar = secilen ? *secilen : _hafiza_adaylari();
    if (ekstre_kararlar.isEmpty() && adaylar.isEmpty()) return true;
    EkstreKararlari gonder = adaylar;
    // The user's decisions are added after the matches and listed under the same fingerprint key.
    for (const QString& pi : ekstre_kararlar.anahtarlar()) gonder.koy(pi, *ekstre_kararlar.bul(pi));
    cekirdek::ogrenme::Kararlar liste;
    for (const QString& pi : gonder.anahtarlar()) liste << qMakePair(pi, gonder.bul(pi)->first);
    cekirdek::ogrenme::OgrenmeSonucu R;
    // A failure returns before any row or decision is changed, so everything stays unsaved and can
    // be sent again.
    try {
        const b::bekleme_imleci imlec;
        R = cekirdek::ogrenme::ogret(sonuc->firma, sonuc->kural_yolu, liste);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Kaydedilemedi"), cekirdek::hata_metni::kullanici_cumlesi());
        return false;
    }
    // Refusals arrive beside the accepted entries, not as an exception. The set makes the lookups
    // in the two loops below cheap.
    const QSet<QString> reddedilen(R.atlanan_izler.cbegin(), R.atlanan_izler.cend());
    if (!R.atlananlar.isEmpty()) {
        QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Bazı kararlar öğrenilemedi"),
                         QStringLiteral("Motor şu kararları reddetti (satırlar yeniden üretimde motor kararına döner):"),
                         QMessageBox::Ok, this);
        kutu.setInformativeText(R.atlananlar.join(u'\n'));
        modal::ac(kutu);
    }
    QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    for (const QString& pi : gonder.anahtarlar())
        for (int r : _izler().satirlar(pi)) {
            EkstreSatiri& s = L[r];
            if (reddedilen.contains(pi)) {
                // A refused decision goes back to what the row was; a refused match stays as the engine made it.
                if (_ekstre_asillar.contains(r)) _ekstre_asillar.value(r).geri_koy(s);
            } else {
                // The row already carries its final account, from the decision or from the engine,
                // so the note is worked out from the row itself.
                const auto virman = oz_banka(*sonuc, s.hesap);
                s.kural = KAYDEDILDI_ETIKETI;
                notu_yaz(s, on::karar_notu(OGRENILMIS, {}, virman ? virman->first : QString(),
                                           virman ? virman->second : QString()));
            }
        }
    // Counted before ekstre_kararlar is cleared, which is what tells a decision from a match. With
    // five decisions, two ticked matches and one decision refused, kabul is 6 and aday is 2.
    int kabul = 0, aday = 0;
    for (const QString& pi : gonder.anahtarlar())
        if (!reddedilen.contains(pi)) {
            ++kabul;
            if (!ekstre_kararlar.contains(pi)) ++aday;
        }
    // Cleared after the refused rows have been put back from their originals and before the
    // redraw, which must see no unsaved decision. Refused decisions go as well; they do not stay
    // waiting.
    ekstre_kararlar.clear();
    _ekstre_asillar.clear();
    for (const QString& pi : gonder.anahtarlar()) {
        for (int r : _izler().satirlar(pi)) _ekstre_satiri_ciz(r);
        _izleri_tazele(pi);
    }
    _ekstre_kaydet_durumu();
    // The produce button the note names is on screen, or under the open rule panel.
    const bool alt_gizli = !dugme_uret->isVisibleTo(this);
    ekstre_notu->setText(
        QStringLiteral("%1 karar hafızaya alındı%2 — Kurallar ve Hesap Özeti güncellendi; fişe yansıması için %3'%4'.")
            .arg(QString::number(kabul),
                 aday ? QStringLiteral(" · %1 programın bulduğu eşleşmeydi, onayınızla sabitlendi")
                            .arg(altyapi::sayi_ekli(aday, altyapi::SayiEki::Iyelik))
                      : QString(),
                 alt_gizli ? QStringLiteral("kural panelini kapatıp ") : QString(), uret_dugme_metni()));
    if (!sonuc->kural_yolu.isEmpty()) _ekstre_kurallari_tazele();
    _hesap_ozetini_tazele();
    _bekleyenleri_tazele();
    tazeligi_tazele();
    // Sent last, when rows, index, buttons and cards already agree, so a listener that reads this
    // screen finds the saved state.
    Q_EMIT degisti();
    return true;
}

// ---- I. Undoing and leaving ----

void EkranSonuc::_ekstre_kararlarini_birak() {
    // Drops every unsaved decision and gives each row its original back, without touching a file.
    // It also works without a result: the stores are still emptied and the buttons reset.
    if (sonuc) {
        QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
        for (auto i = _ekstre_asillar.cbegin(); i != _ekstre_asillar.cend(); ++i)
            if (i.key() >= 0 && i.key() < L.size()) i.value().geri_koy(L[i.key()]);
    }
    // The row numbers are copied out first because the store is emptied before the redraw, and the
    // redraw needs the decisions gone.
    const QList<int> satirlar = _ekstre_asillar.keys();
    ekstre_kararlar.clear();
    _ekstre_asillar.clear();
    // Several rows share a fingerprint, so the set makes the index refresh run once for each.
    QSet<QString> izler;
    for (int r : satirlar) {
        _ekstre_satiri_ciz(r);
        if (sonuc && r >= 0 && r < sonuc->ekstre_dokumu.size()) izler << sonuc->ekstre_dokumu[r].pi;
    }
    for (const QString& pi : std::as_const(izler)) _izleri_tazele(pi);
    _ekstre_gecici_durumu();
    _ekstre_kaydet_durumu();
    if (sonuc) {
        _ekstre_ozet_yaz();
        _bekleyenleri_tazele();
        tazeligi_tazele();
    }
}

void EkranSonuc::_ekstre_geri_al() {
    if (ekstre_kararlar.isEmpty()) return;
    // Read before the drop, which brings the size to zero.
    const int n = ekstre_kararlar.size();
    _ekstre_kararlarini_birak();
    ekstre_notu->setText(QStringLiteral("%1 karar geri alındı — dosyaya hiçbir şey yazılmadı.").arg(n));
}

void EkranSonuc::_ekstre_kararlarini_sor() {
    if (ekstre_kararlar.isEmpty() || !sonuc) return;
    // The question is built from the decisions and from the same candidate list that
    // _ekstre_kaydet uses when called without a selection, as it is below.
    const KaydetSorusu S = kaydedilmemis_soru(ekstre_kararlar, _hafiza_adaylari(), sonuc->ekstre_dokumu);
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Kaydedilmemiş kararlar"), S.metin, QMessageBox::NoButton, this);
    kutu.setTextFormat(Qt::PlainText);
    kutu.setInformativeText(S.ayrinti);
    QPushButton* kaydet = kutu.addButton(QStringLiteral("Kaydet ve Hafızaya Al"), QMessageBox::AcceptRole);
    kutu.addButton(QStringLiteral("Geri Al"), QMessageBox::DestructiveRole);
    kutu.setDefaultButton(kaydet);
    kutu.setEscapeButton(kaydet);
    QAbstractButton* basilan = sor(kutu);
    // Closing the box counts as its escape button: saving.
    if ((!basilan || basilan == kaydet) && _ekstre_kaydet()) return;
    // Reached by the undo button and also when saving fails, so the method returns with no unsaved
    // decision left either way.
    _ekstre_kararlarini_birak();
}

// Gives the unsaved decisions to a caller working on the same rule file. Paths are compared
// through yol_anahtari rather than as raw text, and an empty path on either side matches nothing.
EkstreKararlari EkranSonuc::kaydedilmemis_kararlar(const QString& kural_yolu) const {
    const QString kendi = _ekstre_kural_yolu();
    if (!sonuc || kural_yolu.isEmpty() || kendi.isEmpty() || yol_anahtari(kural_yolu) != yol_anahtari(kendi)) return {};
    return ekstre_kararlar;
}

// Called with fingerprints saved elsewhere for the same rule file. The later save wins: this
// screen's unsaved decision on each of them is dropped, and the number dropped is returned.
int EkranSonuc::sonra_kaydedildi(const QString& kural_yolu, const QStringList& izler) {
    const QString kendi = _ekstre_kural_yolu();
    if (!sonuc || kural_yolu.isEmpty() || kendi.isEmpty() || yol_anahtari(kural_yolu) != yol_anahtari(kendi)) return 0;
    QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    int n = 0;
    for (const QString& pi : izler) {
        // sil both removes the decision and tells whether there was one; fingerprints without an
        // unsaved decision here are passed over and their rows left alone.
        if (pi.isEmpty() || !ekstre_kararlar.sil(pi)) continue;
        ++n;
        // A list of its own, so redrawing the rows does not depend on the index staying unchanged.
        const QList<int> satirlar = _izler().satirlar(pi);
        for (int r : satirlar) {
            // The row returns to what it was before the decision, not to the newly saved account;
            // that one shows after producing again, as the note says.
            if (_ekstre_asillar.contains(r)) _ekstre_asillar.take(r).geri_koy(L[r]);
            _ekstre_gecici_onayli.remove(r);
            _ekstre_satiri_ciz(r);
        }
        _izleri_tazele(pi);
    }
    // With nothing dropped the note on screen is kept, since there is nothing to report.
    if (n == 0) return 0;
    _kararlardan_sonra();
    ekstre_notu->setText(QStringLiteral("%1 satır grubunun burada kaydedilmemiş kararı bırakıldı — Öğren penceresinde "
                                        "sonradan kaydedilen karar geçerli; fişe yansıması için '%2'.")
                             .arg(QString::number(n), uret_dugme_metni()));
    return n;
}

// The question comes first, while the decisions still exist. Saving writes its own message in the
// note, so the standing text is put back after it.
void EkranSonuc::_ekstre_cik() {
    _ekstre_kararlarini_sor();
    _kural_panelini_kapat();
    _ekstre_aramayi_sifirla();
    ekstre_notu->setText(_EKSTRE_NOTU);
    _ekstre_suz();
    _sekmeye_git(QStringLiteral("Özet"));
}

// ---- J. The rest of the panel ----

void EkranSonuc::_bekleyenleri_tazele() {
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty() || !_bekleyen_asil) return;
    // Rebuilt each time from the kept original list and the current rows, not from the previous
    // outcome. Repeated calls therefore do not pile up, and undoing a decision can bring an entry
    // back.
    sonuc->bekleyenler = bekleyen_listesi(*_bekleyen_asil, sonuc->ekstre_dokumu);
    _kartlari_kur(*sonuc);
    _zincir_tazele();
}

} // namespace arayuz::ekran_sonuc
