// The bank accounts tab: the work cycle of an account — the loop buttons, archiving its
// produced templates ("Geçmişe Al"), the next statement ("Yeni Ekstre") and the bank history
// window ("Geçmiş"). Archiving moves and deletes no file.
#include "Arayuz/firma/diyalog_banka_gecmis.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"  // _EylemNotu
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QMessageBox>
#include <QPushButton>

#include <tuple>

namespace arayuz {

namespace fm = cekirdek::firma;
namespace gd = cekirdek::gecmis_deposu;

namespace {
const QString SECIN = QStringLiteral("Listeden bir banka hesabı seçin.");
} // namespace

// Builds the button texts from its arguments alone. The two counts have different units: n is
// accounts with archived work, a is templates still in the working area. With n = 3 and a = 5 the
// captions read "Geçmiş (3)" and "Geçmişe Al (5)"; a count of zero gives the plain caption and a
// tooltip that says what to do first.
DonguMetinleri dongu_metinleri(int n, int a, const QString& donem) {
    DonguMetinleri m;
    if (n > 0) {
        m.gecmis = QStringLiteral("Geçmiş (%1)").arg(n);
        m.gecmis_ipucu = QStringLiteral("GEÇMİŞ penceresi: üstte ÇALIŞMADAKİ işler, altta GEÇMİŞE ALINMIŞLAR (%1 hesap). "
                                        "Toplu geçmişe alma ve toplu geri alma oradadır; hiçbir dosya silinmez.")
                             .arg(n);
    } else {
        m.gecmis = QStringLiteral("Geçmiş");
        m.gecmis_ipucu = QStringLiteral(
            "GEÇMİŞ penceresi: üstte çalışmadaki işler, altta geçmişe alınmışlar. Bir hesabın işi bitince 'Geçmişe Al' "
            "deyin — buradan geri çağırabilirsiniz.");
    }
    if (a > 0) {
        m.gecmise_al = QStringLiteral("Geçmişe Al (%1)").arg(a);
        // Both values go into one arg call, so a "%" inside the period text is not taken for a
        // placeholder. An empty period is replaced by "bu".
        m.gecmise_al_ipucu =
            QStringLiteral("Bu çalışmayı KAPATIR: %1 dönemine ait %2 şablon (banka · KMH · POS) geçmişe girer, çalışma "
                           "alanı boşalır ve şablonlar Çıktılar panelinden düşer. HİÇBİR DOSYA SİLİNMEZ — 'Geçmiş' "
                           "düğmesinden geri alınır.")
                .arg(donem.isEmpty() ? QStringLiteral("bu") : donem, QString::number(a));
    } else {
        m.gecmise_al = QStringLiteral("Geçmişe Al");
        m.gecmise_al_ipucu =
            QStringLiteral("Bu hesapta geçmişe alınacak üretilmiş fiş dosyası yok — önce 'Aktarımı Çalıştır'.");
    }
    return m;
}

// Counts accounts, not templates: one account with twelve archived templates adds 1. No open
// company and a failed reading both give 0, so the button falls back to its plain caption instead
// of showing an error.
int SekmeBankalar::_gecmisteki_hesaplar() {
    if (!firma) return 0;
    try {
        // The history store first: a company that never archived bank work scans no output.
        if (gd::arsivli_anahtarlar(firma->ad, gd::BANKA_MODULLERI()).isEmpty()) return 0;
        int n = 0;
        for (const auto& [kod, is] : fm::banka_isleri(firma->ad))
            if (!is.arsivli.isEmpty()) ++n;
        return n;
    } catch (...) {
        return 0;
    }
}

// Without a selected account an empty HesapIsi stands in, which gives a = 0 and the "nothing to
// archive" tooltip. The history count does not depend on the selection, because it covers the
// whole company.
void SekmeBankalar::_dongu_dugmelerini_tazele() {
    const auto h = _secili_hesap();
    const fm::HesapIsi is = h ? _hesap_isi(h->kod) : fm::HesapIsi{};
    const DonguMetinleri m = dongu_metinleri(_gecmisteki_hesaplar(), int(is.aktif.size()), is.donem());
    dugme_gecmis->setText(m.gecmis);
    dugme_gecmis->setToolTip(m.gecmis_ipucu);
    // The next-statement button needs a selected account that already has a statement path.
    dongu_kutusu->gorunur_yap(dugme_yeni_ekstre, odakta() && h && !h->ekstre_yolu.isEmpty());
    dugme_gecmise_al->setText(m.gecmise_al);
    dugme_gecmise_al->setToolTip(m.gecmise_al_ipucu);
}

// Returns true only when the archiving went through; _yeni_ekstre relies on this to decide whether
// the upload may start. On false the reason is already in not_etiketi and the panel has not been
// touched.
bool SekmeBankalar::_gecmise_al() {
    // 1.
    const auto h = _secili_hesap();
    if (!firma || !h) {
        not_etiketi->setText(SECIN);
        return false;
    }
    // 2.
    QList<gd::GecmisKaydi> kayitlar;
    QString hata;
    try {
        // Failure arrives in two ways, as a returned text or as an exception. Both end up in hata,
        // so the single check below covers them.
        std::tie(kayitlar, hata) = fm::hesap_isini_gecmise_al(firma->ad, h->kod);
    } catch (...) {
        hata = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    // 3.
    if (!hata.isEmpty()) {
        not_etiketi->setText(hata);
        return false;
    }
    // 4.
    _sonuc_hafiza.remove(h->kod);
    _sonucu_temizle();
    _paneli_ac(bos);
    _hesap_isi(h->kod, true);
    _arac_cubugunu_ayarla();
    _bos_durumu_yaz(h);
    Q_EMIT degisti();
    // The isEmpty test must come before first(), which may not be called on an empty list. With no
    // record, or a first record without a period, the note uses the word "dönem".
    const QString donem = !kayitlar.isEmpty() && !kayitlar.first().donem.isEmpty() ? kayitlar.first().donem
                                                                                   : QStringLiteral("dönem");
    // Written after the panel calls and the degisti signal, so that nothing they write to the
    // label can replace this confirmation.
    not_etiketi->setText(QStringLiteral("✔ %1 · %2 geçmişe alındı (%3 şablon) — dosyalar silinmedi. Sonraki dönem için "
                                        "'Yeni Ekstre'.")
                             .arg(h->banka_adi(), donem, QString::number(kayitlar.size())));
    return true;
}

// Each early return comes before the upload. An account with no active templates skips the
// question and goes straight to the file picker.
void SekmeBankalar::_yeni_ekstre() {
    // 1.
    const auto h = _secili_hesap();
    if (!firma || !h) {
        not_etiketi->setText(SECIN);
        return;
    }
    // 2.
    const fm::HesapIsi is = _hesap_isi(h->kod, true);
    // Only remembers the answer; the archiving waits until a file has been chosen and accepted.
    bool gecmise_alinacak = false;
    if (!is.aktif.isEmpty()) {
        QMessageBox kutu(this);
        kutu.setIcon(QMessageBox::Warning);
        kutu.setWindowTitle(QStringLiteral("Yeni Dönem"));
        kutu.setText(QStringLiteral("%1 hesabında %2 şablon çalışma alanında ve henüz geçmişe alınmadı (%3).")
                         .arg(h->banka_adi(), QString::number(is.aktif.size()),
                              is.donem().isEmpty() ? QStringLiteral("dönem okunamadı") : is.donem()) +
                     QStringLiteral("\n\nYeni ekstre yüklenince ESKİ EKSTRE VE ONUN ÜRETTİĞİ ŞABLONLAR SİLİNİR. Geçmişe "
                                    "alınan şablonlar ise korunur ve 'Geçmiş' penceresinden açılabilir."));
        QPushButton* arsivle = kutu.addButton(QStringLiteral("Geçmişe Al ve Devam"), QMessageBox::AcceptRole);
        // Deletes nothing at this point: it lets the method go on with gecmise_alinacak still
        // false.
        QPushButton* sil = kutu.addButton(QStringLiteral("Silinsin, Yeni Ekstre Yükle"), QMessageBox::DestructiveRole);
        QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
        kutu.setDefaultButton(vazgec);
        // Cancel is both the default and the escape button, so a stray Enter or Esc does not
        // choose the destructive path.
        kutu.setEscapeButton(vazgec);
        modal::ac(kutu);
        const QAbstractButton* secilen = kutu.clickedButton();
        // Anything other than the two explicit choices, a null clickedButton included, counts as
        // cancel.
        if (secilen == arsivle)
            gecmise_alinacak = true;
        else if (secilen != sil)
            return;
    }
    // 3. The new statement is chosen and read for this account before the old work is
    //    archived: a file the engine cannot read, or another account's, leaves the account, its
    //    outputs and its step strip as they were.
    const QString yol = dosya_secici::dosya_sec(this, QStringLiteral("%1 — %2 ekstresi").arg(firma->ad, h->banka_adi()), firma->dizin,
                                                QStringLiteral("Ekstre (*.pdf *.xls *.xlsx);;Tüm dosyalar (*)"));
    // Cancelling the picker ends here with nothing archived, even if "Geçmişe Al ve Devam" was
    // chosen.
    if (yol.isEmpty()) return;
    try {
        // Lives only inside the try block, so it is destroyed before the catch block reports the
        // refusal.
        const bicim::bekleme_imleci imlec;
        fm::ekstre_okunur_sart(firma->ad, yol, h);
    } catch (...) {
        _ekstre_reddi(this, yol, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return;
    }
    // If archiving fails, the upload that would replace the old work is not started, and the note
    // from _gecmise_al stays as the explanation.
    if (gecmise_alinacak && !_gecmise_al()) return;
    // 4. The upload takes the file chosen here (sekme_bankalar_ekstre.cpp).
    setProperty("secilen_ekstre", yol);
    _ekstre_yukle(h->kod);
}

void SekmeBankalar::_gecmisi_ac() {
    BankaGecmisDiyalogu d(firma ? firma->ad : QString(), firma ? firma->banka_hesaplari : QList<fm::BankaHesabi>{}, this);
    // Connected before the dialog opens, so the tab follows a change as soon as the dialog signals
    // it. The dialog is a local object, and the connection ends with it.
    connect(&d, &BankaGecmisDiyalogu::degisti, this, [this] { _gecmisten_dondu(); });
    modal::ac(d);
}

// Unlike _gecmise_al, this handles work moving in either direction, so it drops the remembered
// result only if the selected account is now closed, then shows the account's record again. The
// selection may be empty.
void SekmeBankalar::_gecmisten_dondu() {
    const auto h = _secili_hesap();
    // An account whose work went into the archive keeps no live result.
    if (h && _hesap_isi(h->kod, true).kapali()) _sonuc_hafiza.remove(h->kod);
    _arac_cubugunu_ayarla();
    _hesap_kaydini_goster(h);
    Q_EMIT degisti();
}

} // namespace arayuz
