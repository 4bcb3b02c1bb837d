// The bank accounts tab: loading an account's statement and sub-ledger, removing the
// statement, the account's rules and the company's learned matches, and the period that goes
// into the account's voucher.
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"  // _EylemNotu
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/silinenler.h"

#include <QDate>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>

namespace arayuz {

namespace pb = parca_bildirim;
namespace fm = cekirdek::firma;
namespace dy = diyaloglar;

namespace {
// The leading space matters: this text is appended directly to the upload notice, as are the other
// notes from _nerede_kaldim_notu.
const QString CALISTIRABILIRSINIZ = QStringLiteral(" Aktarımı çalıştırabilirsiniz.");
// The property holding the file "Yeni Ekstre" has chosen and read for the next upload.
constexpr char SECILEN_EKSTRE[] = "secilen_ekstre";

// Only the first ten characters are parsed, so a time part is ignored: "2024-03-05T10:00" gives
// "05.03.2024". Text that is no ISO date comes back unchanged rather than empty.
QString gun(const QString& iso) {
    const QDate g = QDate::fromString(iso.left(10), Qt::ISODate);
    return g.isValid() ? g.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}
// The day bound as the tooltip and the note write it; empty without one.
QString gun_siniri(const QString& bas, const QString& bit) {
    // From 2024-03-05 to 2024-03-20 this gives "05.03.2024 – 20.03.2024"; with the start alone it
    // gives "05.03.2024 ve sonrası".
    if (!bas.isEmpty() && !bit.isEmpty()) return QStringLiteral("%1 – %2").arg(gun(bas), gun(bit));
    if (!bas.isEmpty()) return QStringLiteral("%1 ve sonrası").arg(gun(bas));
    if (!bit.isEmpty()) return QStringLiteral("%1 ve öncesi").arg(gun(bit));
    return {};
}
// The account as the period dialog names it: the bank text, else the account name, else the code.
QString hesap_etiketi(const fm::BankaHesabi& h) {
    // A text of blanks counts as missing, which is why the trimmed form is tested and returned.
    if (!h.banka.trimmed().isEmpty()) return h.banka.trimmed();
    if (!h.ad.trimmed().isEmpty()) return h.ad.trimmed();
    return h.kod;
}
} // namespace

// Builds all wording about the period from its arguments alone, so the button and the note cannot
// disagree about a selection. _donem_dugmesini_tazele uses metin and ipucu,
// _donem_secimi_uygulandi uses not_; the account count affects not_ only.
DonemMetinleri donem_metinleri(const QStringList& aylar_, const QString& bas, const QString& bit, int hesap_sayisi) {
    QStringList aylar = aylar_;
    // Sorting a copy leaves the caller's list alone and gives the same text whatever order the
    // months were picked in.
    std::sort(aylar.begin(), aylar.end());
    const QString sinir = gun_siniri(bas, bit);
    DonemMetinleri m;
    // Three months with a day bound read "Dönem: 3 ay · gün sınırı", three months alone "Dönem: 3
    // ay", and no filter just "Dönem".
    if (!aylar.isEmpty() && !sinir.isEmpty())
        m.metin = QStringLiteral("Dönem: %1 ay · gün sınırı").arg(aylar.size());
    else if (!aylar.isEmpty())
        m.metin = QStringLiteral("Dönem: %1 ay").arg(aylar.size());
    else if (!sinir.isEmpty())
        m.metin = QStringLiteral("Dönem: gün sınırı");
    else
        m.metin = QStringLiteral("Dönem");
    if (aylar.isEmpty() && sinir.isEmpty()) {
        m.ipucu = QStringLiteral("Ekstrenin hangi AYLARI ve hangi GÜNLERİ fişe girsin. Şu an TÜM ekstre işleniyor.");
    } else {
        // A day bound without months still covers all months, so the scope starts from "Tüm aylar"
        // and the bound is added to it.
        QString kapsam = aylar.isEmpty() ? QStringLiteral("Tüm aylar") : aylar.join(QStringLiteral(", "));
        if (!sinir.isEmpty()) kapsam += QStringLiteral(" · gün sınırı: ") + sinir;
        m.ipucu = QStringLiteral("Fişe girecek kapsam: %1\nEkstre tamamıyla yüklü kalır; değiştirmek için tıklayın.").arg(kapsam);
    }
    const QString yer = hesap_sayisi > 1 ? QStringLiteral("%1 hesaba uygulandı").arg(hesap_sayisi)
                                         : QStringLiteral("bu hesaba uygulandı");
    // Months take precedence: when a day bound is set as well, the note lists the months and the
    // tooltip shows both. With neither, the note says that the filter was lifted.
    if (!aylar.isEmpty())
        m.not_ = QStringLiteral("Dönem seçildi: %1 — %2. Şablonu YENİDEN ÜRETİN, diskteki fiş eski dönemin.")
                     .arg(aylar.join(QStringLiteral(", ")), yer);
    else if (!sinir.isEmpty())
        m.not_ = QStringLiteral("Dönem seçildi: gün sınırı %1 — %2. Şablonu YENİDEN ÜRETİN, diskteki fiş eski dönemin.")
                     .arg(sinir, yer);
    else
        m.not_ = QStringLiteral("Dönem süzgeci kaldırıldı — ekstrenin TAMAMI işlenecek (%1). Şablonu yeniden üretin.").arg(yer);
    return m;
}

// ---- Statement ---------------------------------------------------------------------------------------

void SekmeBankalar::_ekstre_yukle(const QString& kod) {
    if (!firma) return;
    // Stays empty when no code is given or the code matches no account. The upload then continues
    // without an account, and the steps below that need one are skipped.
    std::optional<fm::BankaHesabi> h;
    if (!kod.isEmpty())
        for (const fm::BankaHesabi& x : firma->banka_hesaplari)
            if (x.kod == kod) h = x;
    const QString ad = firma->ad;
    // "Yeni Ekstre" chooses and reads the file before it archives the old work, and leaves it
    // here for this upload (sekme_bankalar_gecmis.cpp); otherwise the chooser opens.
    const QString secilen = property(SECILEN_EKSTRE).toString();
    // Cleared before anything can fail or be cancelled, so the file serves one upload only. Left
    // set, it would be loaded silently the next time instead of opening the chooser.
    setProperty(SECILEN_EKSTRE, QVariant());
    const QString yol = !secilen.isEmpty()
                            ? secilen
                            : dosya_secici::dosya_sec(this, QStringLiteral("%1 — %2 ekstresi").arg(ad, h ? h->banka_adi() : QStringLiteral("banka")),
                                                      firma->dizin, QStringLiteral("Ekstre (*.pdf *.xls *.xlsx);;Tüm dosyalar (*)"));
    // An empty path means that the chooser was cancelled, and nothing has been changed yet.
    if (yol.isEmpty()) return;
    fm::Yukleme y;
    try {
        const bicim::bekleme_imleci imlec;
        y = fm::ekstre_ekle(ad, yol, h);
    } catch (...) {
        // The sentence has to be built inside the handler, while the exception is current. The
        // return value can be ignored because no extra button is passed, so it is false.
        _ekstre_reddi(this, yol, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return;
    }
    // The old result is dropped before degisti(), so that the refresh does not bring back rows
    // from the replaced statement.
    if (h) _ekstre_yerine_kondu(h->kod, y);
    // Read from the new statement, before the refresh replaces the record.
    const QString nerede = _nerede_kaldim_notu(h);
    Q_EMIT degisti();
    // An automatic run needs the setting, a known account and a rule file. Without a rule path
    // there would be nothing to pass to the run.
    const bool calistir = cekirdek::ayarlar::ekstre_sonrasi_calistir() && h && !h->kural_yolu.isEmpty();
    // What the upload did (the reader's notes, what it deleted, the safety copy) stays for the
    // user to read when the run starts with it: the run reports on its own panel.
    (calistir ? pb::bildir_kalici : pb::bildir)(
        this,
        QStringLiteral("%1 — ekstre yüklendi: %2%3%4%5")
            .arg(h ? h->banka_adi() : ad, QFileInfo(y.yol).fileName(), _arsiv_notu(y) + y.kart, nerede,
                 calistir ? QStringLiteral(" Aktarım başlatıldı.") : QString()),
        QString::fromLatin1(pb::OK));
    // Comes last so that the upload notice is already posted when the run is requested.
    if (calistir) Q_EMIT aktarim_hesap_istendi(h->kural_yolu);
}

// Shows why a statement was refused. True means only that the caller's own extra button was
// pressed; closing the box and defining a layout both return false.
bool _ekstre_reddi(QWidget* ust, const QString& yol, const QString& cumle, const QString& ek_dugme) {
    QMessageBox kutu(ust);
    kutu.setIcon(QMessageBox::Critical);
    kutu.setWindowTitle(QStringLiteral("Ekstre yüklenemedi"));
    kutu.setText(cumle);
    QPushButton* ek = ek_dugme.isEmpty() ? nullptr : kutu.addButton(ek_dugme, QMessageBox::ActionRole);
    // A PDF whose layout no reader knows: its layout is defined from this very file, then the
    // file is loaded again.
    QPushButton* duzen = nullptr;
    // The case is recognised by its wording: the sentence must contain the PDF_OKUNAMADI_ONEKI
    // text from its seventh character on. Rewording the message without that constant would make
    // the layout button disappear.
    if (cumle.contains(QStringView(banka_aktarim::PDF_OKUNAMADI_ONEKI).mid(6)))
        duzen = kutu.addButton(QStringLiteral("Ekstre Düzenini Tanımla…"), QMessageBox::ActionRole);
    QPushButton* kapat = kutu.addButton(QStringLiteral("Kapat"), QMessageBox::RejectRole);
    // Enter and Esc both lead to closing, so neither key starts one of the other actions by
    // accident.
    kutu.setDefaultButton(kapat);
    kutu.setEscapeButton(kapat);
    modal::ac(kutu);
    // Each pointer is tested before it is compared, since clickedButton() may be null and would
    // then equal a button that was never added.
    if (ek && kutu.clickedButton() == ek) return true;
    // The file is not loaded again from here. The notice asks the user to do so, and appears only
    // if the layout was saved.
    if (duzen && kutu.clickedButton() == duzen && diyaloglar::ekstre_duzeni(yol, ust).kaydedildi)
        parca_bildirim::bildir(ust, QStringLiteral("Ekstre düzeni kaydedildi — ekstreyi yeniden yükleyin."),
                               QString::fromLatin1(parca_bildirim::OK));
    return false;
}

// A result is dropped only if the upload reports that the outputs are gone; otherwise the one on
// screen and in memory is kept.
void SekmeBankalar::_ekstre_yerine_kondu(const QString& kod, const fm::Yukleme& y) {
    if (y.ciktilar_gitti()) sonucu_dusur(kod);
}

// A result can live in two places, the memory by account code and the panel. The panel is cleared
// only if it shows this very account, so another account's open result stays.
void SekmeBankalar::sonucu_dusur(const QString& kod) {
    _sonuc_hafiza.remove(kod);
    if (sonuc->sonuc && sonuc->sonuc->banka_hesabi.first == kod) _sonucu_temizle();
}

// The selected account wins, then the one marked as main. If several are marked, the last in the
// list is taken; if none is, the code stays empty and the upload runs without an account.
void SekmeBankalar::ana_ekstre_yukle() {
    if (!firma) return;
    QString kod;
    if (const auto h = _secili_hesap()) {
        kod = h->kod;
    } else {
        for (const fm::BankaHesabi& x : firma->banka_hesaplari)
            if (x.ana) kod = x.kod;
    }
    _ekstre_yukle(kod);
}

// Supplies the tail of the upload notice. Whenever no better text can be had, including when
// reading throws, it falls back to the plain hint that the transfer can be run.
QString SekmeBankalar::_nerede_kaldim_notu(const std::optional<fm::BankaHesabi>& h) {
    if (!h || !firma) return CALISTIRABILIRSINIZ;
    try {
        const fm::EkstreOzeti oz = fm::ekstre_ozeti(firma->ad, h->kural_yolu);
        // The ledger is asked about exactly the day range of the statement, so the summary has to
        // be read first.
        const cekirdek::islem_defteri::Durum D = cekirdek::islem_defteri::durum(firma->dizin, h->kod, oz.bas, oz.bit);
        if (!D) return CALISTIRABILIRSINIZ;
        QString m = QStringLiteral(" NEREDE KALDINIZ: ") + D.baslik;
        // onerilen_bas is dereferenced only behind oneri_var(); keep the two together.
        if (D.oneri_var())
            m += QStringLiteral(" Öneri — %1 tarihinden başlayın ('Dönem' düğmesi).")
                     .arg(D.onerilen_bas->toString(QStringLiteral("dd.MM.yyyy")));
        return m;
    } catch (...) {
        return CALISTIRABILIRSINIZ;  // the load's notice is never lost over this note
    }
}

void SekmeBankalar::_ekstre_kaldir(const QString& kod) {
    if (!firma) return;
    std::optional<fm::BankaHesabi> h;
    for (const fm::BankaHesabi& x : firma->banka_hesaplari)
        if (x.kod == kod) h = x;
    // Unlike an upload, a removal needs a known account, so an unknown code ends here without a
    // question.
    if (!h) return;
    const QString banka = h->banka_adi();
    const QString dosya = h->ekstre_adi().isEmpty() ? QStringLiteral("yüklü dosya") : h->ekstre_adi();
    const QString ayrinti =
        QStringLiteral("Yüklü ekstre (%1) ve bu ekstreden ÜRETİLMİŞ fişler, raporlar ve şablon kopyaları silinir; hesap "
                       "'ekstre yok' durumuna döner.")
            .arg(dosya) +
        QStringLiteral("\n\n") +
        QStringLiteral("Bu işlem geri alınamaz; silmeden önce güvenlik kopyası %1 klasörüne alınır.")
            .arg(cekirdek::temizlik::SILINEN_DIZINI());
    // Nothing has been touched up to this confirmation, so declining leaves the statement and its
    // outputs as they are.
    if (!bicim::onay_sor(this, QStringLiteral("Ekstreyi sil"), QStringLiteral("%1 hesabının ekstresi silinsin mi?").arg(banka),
                         QStringLiteral("Kalıcı Olarak Sil"), ayrinti, true, true))
        return;
    fm::Yukleme y;
    try {
        const bicim::bekleme_imleci imlec;
        y = fm::ekstre_kaldir(firma->ad, h);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Ekstre silinemedi"));
        return;
    }
    Q_EMIT degisti();
    // The notice is a warning even though the removal succeeded. The safety copy is named by its
    // file name alone, and only if one was made.
    pb::bildir(this,
               QStringLiteral("%1 — ekstre silindi (%2); %3 şablon/rapor da kaldırıldı.%4")
                   .arg(banka, y.silinen.join(QStringLiteral(", ")), QString::number(y.cikti.size()),
                        y.yedek.isEmpty() ? QString()
                                          : QStringLiteral(" Güvenlik kopyası: %1").arg(QFileInfo(y.yedek).fileName())),
               QString::fromLatin1(pb::UYARI));
}

void SekmeBankalar::_muavin_yukle() {
    const auto h = _secili_hesap();
    if (!firma || !h) return;
    const QString banka = h->banka_adi();
    const QString yol = dosya_secici::dosya_sec(
        this, QStringLiteral("%1 — %2 muavin dökümü (Velon 'Muavin Defter' Excel'i)").arg(firma->ad, banka), firma->dizin,
        QStringLiteral("Muavin (*.xlsx *.xls);;Tüm dosyalar (*)"));
    if (yol.isEmpty()) return;
    fm::Yukleme y;
    try {
        const bicim::bekleme_imleci imlec;
        // The sub-ledger is filed under the account code, not under the rule path as many other
        // actions on this tab are.
        y = fm::muavin_ekle(firma->ad, yol, h->kod);
    } catch (...) {
        _hata_kutusu(this, QStringLiteral("Muavin yüklenemedi"));
        return;
    }
    pb::bildir(this,
               QStringLiteral("%1 — muavin yüklendi: %2%3 'Muavinle Karşılaştır' ile karşılaştırabilirsiniz.")
                   .arg(banka, QFileInfo(y.yol).fileName(), _arsiv_notu(y)),
               QString::fromLatin1(pb::OK));
    // The panel's comparison state is updated directly, because the new file affects it without a
    // new run.
    sonuc->mutabakat_durumu_guncelle();
    // The sub-ledger is an input of the account's overdraft voucher too: that card turns stale.
    Q_EMIT degisti();
}

// ---- Rules and learned matches -------------------------------------------------------------------------

void SekmeBankalar::_secili_kurallari_ac() {
    // Without a selection nothing opens: a rule must never land in another account's file.
    const auto h = _secili_hesap();
    if (!h || !firma || !_plan_engeli()) return;
    const dy::KuralSonucu K = dy::kural(*firma, *h, this);
    if (!K.degisti) return;
    // The panel is told which rule file changed before the general refresh, and only if the dialog
    // reports a change.
    sonuc->kural_dosyasi_degisti(h->kural_yolu);
    Q_EMIT degisti();
}

void SekmeBankalar::_ogrenilenleri_ac() {
    if (!firma) return;
    const auto h = _secili_hesap();
    // Works without a selection, unlike the rules: the learned matches belong to the whole
    // company, so an empty rule path is passed in that case.
    const dy::OgrenilenSonucu K = dy::ogrenilen(firma->ad, h ? h->kural_yolu : QString(), this);
    if (!K.degisti) return;
    Q_EMIT degisti();
    pb::bildir(this,
               QStringLiteral("Hafıza değişti — bu firmanın şablonlarını YENİDEN ÜRETİN; diskteki fişler hâlâ eski "
                              "eşleştirmeleri taşıyor."),
               QString::fromLatin1(pb::UYARI));
}

// ---- Period ----------------------------------------------------------------------------------------------

void SekmeBankalar::_donem_dugmesini_tazele() {
    const auto h = _secili_hesap();
    // The period is stored in the rule file, so without a selected account that has one the button
    // is disabled and shows the plain "Dönem".
    const bool var = h && !h->kural_yolu.isEmpty();
    QStringList aylar;
    std::pair<QString, QString> aralik;
    if (var) {
        // The rule file only: reading the statement on every selection would stall the list.
        try {
            aylar = fm::donem_aylari(h->kural_yolu);
            aralik = fm::donem_araligi(h->kural_yolu);
        } catch (...) {
            // Both are reset because the second read can fail after the first succeeded. Otherwise
            // the button would show months without their day bound, as if none were set.
            aylar.clear();
            aralik = {};
        }
    }
    const DonemMetinleri m = donem_metinleri(aylar, aralik.first, aralik.second);
    dugme_donem->setEnabled(var);
    dugme_donem->setText(m.metin);
    dugme_donem->setToolTip(m.ipucu);
}

void SekmeBankalar::_donem_ac() {
    const auto h = _secili_hesap();
    if (!firma || !h) return;
    dy::DonemIstegi istek;
    istek.firma = firma->ad;
    istek.kural_yolu = h->kural_yolu;
    // Only the part before the first " - " is kept: "Banka A - TL" becomes "Banka A". A label
    // without that separator stays whole.
    istek.etiket = hesap_etiketi(*h).section(QStringLiteral(" - "), 0, 0).trimmed();
    istek.hesap_kodu = h->kod;
    const dy::DonemSonucu S = dy::donem(istek, this);
    if (S.degisti) _donem_secimi_uygulandi(S.secili, S.aralik, 1);
}

void SekmeBankalar::_toplu_donem_ac() {
    if (!firma) return;
    dy::DonemIstegi istek;
    istek.firma = firma->ad;
    // Accounts without a rule file are left out, as there is nowhere to store their period. If
    // that leaves none, the note explains it and no dialog opens.
    for (const fm::BankaHesabi& h : firma->banka_hesaplari)
        if (!h.kural_yolu.isEmpty()) istek.hesaplar.append({h.kural_yolu, hesap_etiketi(h)});
    if (istek.hesaplar.isEmpty()) {
        not_etiketi->setText(QStringLiteral("Bu firmada tanımlı banka hesabı yok."));
        return;
    }
    const dy::DonemSonucu S = dy::donem(istek, this);
    // The number is that of the accounts handed to the dialog, so with three of them the note
    // reads "3 hesaba uygulandı".
    if (S.degisti) _donem_secimi_uygulandi(S.secili, S.aralik, int(istek.hesaplar.size()));
}

// Common end of the single and the bulk selection, called only after the dialog reported a change.
void SekmeBankalar::_donem_secimi_uygulandi(const QStringList& aylar, const std::pair<QString, QString>& aralik,
                                            int hesap_sayisi) {
    Q_EMIT degisti();
    // The button is read again from the rule file of the selected account, since a bulk change may
    // have altered that one too.
    _donem_dugmesini_tazele();
    sonuc->tazeligi_tazele();
    // After the refresh the change caused, so that it does not overwrite the note.
    not_etiketi->setText(donem_metinleri(aylar, aralik.first, aralik.second, hesap_sayisi).not_);
}

} // namespace arayuz
