// The company page: files dragged onto it from Explorer. Charts, statements, sub-ledgers and
// several statements at once go where they belong without a file dialog; photos and archives
// go to the Z report, free voucher or business-ledger tabs. A single statement lands on the
// account whose identity it carries, never silently on the selected one.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/ekran_firma.h"

#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Banka_Aktarim/ekstre_pdf.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

namespace arayuz {

namespace fm = cekirdek::firma;
namespace te = cekirdek::toplu_ekstre;
namespace pb = parca_bildirim;

namespace {

// The place is filled with the company's name when a drag is refused.
const QString BIRAKMA_ISLETME_REDDI = QStringLiteral(
    "%1 işletme defteri tutuyor: banka ekstresi ve fatura listesi bu firmada işlenmez (Z raporu FOTOĞRAFI kabul "
    "edilir). Hesap planını Firma Yönetimi'nden yükleyebilir, defter türünü 'Düzenle…' ile değiştirebilirsiniz.");
const QString BIRAKMA_IBAN_PLANSIZ = QStringLiteral(
    "Dosyadaki IBAN (%1) kayıtlı değil; hesabı tanımlamak için önce hesap planı gerekiyor — Firma Yönetimi › Hesap "
    "Planı Yükle.");

// The drag's URL count and its acceptable files (existing local files of a supported kind).
struct Birakilanlar {
    // Counts every URL of the drag, refused ones too, so callers can tell a lone file from one
    // accepted among several. Three URLs with one supported file give 3 here and one entry in
    // `yollar`.
    int url_sayisi = 0;
    QStringList yollar;
};

Birakilanlar birakilanlari_topla(const QMimeData* veri) {
    Birakilanlar b;
    // Data without URLs gives zero and an empty list, which both handlers refuse.
    if (!veri || !veri->hasUrls()) return b;
    const QList<QUrl> urller = veri->urls();
    b.url_sayisi = int(urller.size());
    for (const QUrl& u : urller) {
        if (!u.isLocalFile()) continue;
        const QString yol = u.toLocalFile();
        // `isFile` keeps folders out, as well as paths that no longer exist.
        if (!QFileInfo(yol).isFile() || birakilan_turu(yol).isEmpty()) continue;
        b.yollar << yol;
    }
    return b;
}

// Callers compare the size of the result with that of the input to learn whether a drop holds
// photos only.
QStringList foto_olanlar(const QStringList& yollar) {
    QStringList l;
    for (const QString& y : yollar)
        if (birakilan_turu(y) == QLatin1String("zfoto")) l << y;
    return l;
}

} // namespace

// The first match decides, so the order of the tests is part of the rule: the extension settles
// images, archives and PDFs, and only workbooks are judged by name.
QString birakilan_turu(const QString& yol) {
    const QString k = yol.toLower();
    static const char* const FOTO[] = {".png", ".jpg", ".jpeg", ".webp", ".gif", ".zip", ".rar", ".7z"};
    for (const char* u : FOTO)
        if (k.endsWith(QLatin1String(u))) return QStringLiteral("zfoto");
    // A PDF is taken for a statement without a look inside. One that turns out to be something
    // else is caught when it is loaded and goes through `_ekstre_olmayan_pdf`.
    if (k.endsWith(QLatin1String(".pdf"))) return QStringLiteral("ekstre");
    const bool xls = k.endsWith(QLatin1String(".xls"));
    // A name ending in ".xlsx" does not end in ".xls", so the two need separate tests, and `xls`
    // stays true for the old format alone.
    if (!xls && !k.endsWith(QLatin1String(".xlsx"))) return {};
    // The words below are plain Latin capitals and match only the form `arama_anahtari` gives the
    // name. `completeBaseName` cuts the last extension alone, so "a.b.xlsx" is judged as "a.b".
    const QString ad = fm::arama_anahtari(QFileInfo(yol).completeBaseName());
    // Both words are required, because HESAP also occurs in the statement word HESAPOZETI tested
    // further down.
    if (ad.contains(QLatin1String("HESAP")) && ad.contains(QLatin1String("PLAN"))) return QStringLiteral("plan");
    if (ad.contains(QLatin1String("MUAVIN"))) return QStringLiteral("muavin");
    if (ad.contains(QLatin1String("HAREKET")) || ad.contains(QLatin1String("EKSTRE")) ||
        ad.contains(QLatin1String("HESAPOZETI")))
        return QStringLiteral("ekstre");
    // The old format with a name that says nothing counts as a statement; only the new one leads
    // to the question. "rapor.xls" gives "ekstre", "rapor.xlsx" gives "belirsiz".
    if (xls) return QStringLiteral("ekstre");
    return QStringLiteral("belirsiz");
}

// ---- Qt's handlers ------------------------------------------------------------------------------------

void EkranFirma::dragEnterEvent(QDragEnterEvent* olay) {
    const Birakilanlar b = birakilanlari_topla(olay->mimeData());
    if (firma.ad.isEmpty()) {
        olay->ignore();
        return;
    }
    // Equal sizes mean photos only. Two photos and a PDF compare 2 with 3 and are refused with the
    // message; a drag with no acceptable file compares 0 with 0 and is refused silently below.
    if (firma.isletme() && foto_olanlar(b.yollar).size() != b.yollar.size()) {
        // Statements and lists mean nothing to a business ledger: said once as the drag enters.
        olay->ignore();
        Q_EMIT bilgi(BIRAKMA_ISLETME_REDDI.arg(firma.ad));
        return;
    }
    // A single acceptable file counts only if it was dragged alone. Two acceptable files out of
    // three are taken, one out of three is not.
    const bool kabul = (b.url_sayisi == 1 && b.yollar.size() == 1) || b.yollar.size() > 1;
    if (kabul)
        olay->acceptProposedAction();
    else
        olay->ignore();
}

void EkranFirma::dropEvent(QDropEvent* olay) {
    // The files are collected again from the drop itself, since nothing is kept from the moment
    // the drag entered.
    const Birakilanlar b = birakilanlari_topla(olay->mimeData());
    const bool tek = b.url_sayisi == 1 && b.yollar.size() == 1;
    if (firma.ad.isEmpty() || (!tek && b.yollar.size() < 2 && foto_olanlar(b.yollar).isEmpty()) ||
        (firma.isletme() && (b.yollar.isEmpty() || foto_olanlar(b.yollar).size() != b.yollar.size()))) {
        olay->ignore();
        // A refused drop is counted as well, so the counter rises once for each drop, whatever its
        // outcome.
        ++birakma_sayisi;
        return;
    }
    olay->acceptProposedAction();
    // Questions and loads come after Qt's handler has returned: the program the files came
    // from is not held while a box waits for the user.
    const QString ad = firma.ad;
    // The list and the name are captured as copies because the event and `b` are gone when this
    // runs. If another company has been opened meanwhile, the files are not loaded into it, yet
    // the drop is counted.
    QTimer::singleShot(0, this, [this, ad, yollar = b.yollar, n = b.url_sayisi] {
        if (firma.ad == ad) _birakileni_dagit(yollar, n);
        ++birakma_sayisi;
    });
}

// ---- Where the files go --------------------------------------------------------------------------------

void EkranFirma::_birakileni_dagit(const QStringList& yollar, int url_sayisi) {
    if (firma.ad.isEmpty()) return;
    const QStringList fotolar = foto_olanlar(yollar);
    if (firma.isletme()) {
        // A business ledger takes photos only, all or nothing; this repeats the handler's test for
        // any other caller.
        if (fotolar.isEmpty() || fotolar.size() != yollar.size()) return;
        // The expense tab in front makes the photos expense documents. From any other tab they are
        // Z photos, and the Z input tab is brought forward first.
        if (sekmeler->currentWidget() == sekme_gider) {
            Q_EMIT gider_okuma_istendi(firma.ad, fotolar);
        } else {
            module_git(QStringLiteral("zgiris"));
            sekme_zgiris->foto_birakildi(fotolar);
        }
        return;
    }
    // Photos come before the other kinds. A mixed drop takes this route with its photos alone, and
    // the code below sees drops without any photo.
    if (!fotolar.isEmpty()) {
        _z_fotolari_birakildi(fotolar);
        return;
    }
    // Several files leave together as one request, so `_birakilani_isle` and its questions deal
    // with one file at a time.
    if (yollar.size() > 1) {
        Q_EMIT toplu_yukleme_istendi(firma.ad, yollar);
        return;
    }
    if (url_sayisi == 1 && yollar.size() == 1) _birakilani_isle(yollar.first());
}

void EkranFirma::_z_fotolari_birakildi(const QStringList& yollar) {
    // The tab in front is the user's context: receipts while the free voucher is open.
    if (sekmeler->currentWidget() == sekme_serbest) {
        sekme_serbest->belge_birakildi(yollar);
        return;
    }
    module_git(QStringLiteral("z"));
    sekme_z->foto_birakildi(yollar);
}

void EkranFirma::_birakilani_isle(const QString& yol) {
    // Not constant, because the answer to the question below replaces "belirsiz" and the branches
    // after it then treat the file as if its name had told the kind.
    QString tur = birakilan_turu(yol);
    const QString dosya_adi = QFileInfo(yol).fileName();
    if (tur == QLatin1String("belirsiz")) {
        QMessageBox kutu(this);
        kutu.setIcon(QMessageBox::Question);
        kutu.setWindowTitle(QStringLiteral("Bırakılan dosya"));
        kutu.setText(QStringLiteral("%1\n\nBu dosya nedir?").arg(dosya_adi));
        QPushButton* plan = kutu.addButton(QStringLiteral("Hesap Planı"), QMessageBox::ActionRole);
        QPushButton* ekstre = kutu.addButton(QStringLiteral("Banka Ekstresi"), QMessageBox::ActionRole);
        QPushButton* muavin = kutu.addButton(QStringLiteral("Muavin (mutabakat)"), QMessageBox::ActionRole);
        QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
        // Cancel is both the default and the Escape button, so a stray key press loads nothing.
        kutu.setDefaultButton(vazgec);
        kutu.setEscapeButton(vazgec);
        modal::ac(kutu);
        if (kutu.clickedButton() == plan)
            tur = QStringLiteral("plan");
        else if (kutu.clickedButton() == ekstre)
            tur = QStringLiteral("ekstre");
        else if (kutu.clickedButton() == muavin)
            tur = QStringLiteral("muavin");
        else
            return;
    }
    // The copy keeps the name the file is loaded for, while the refreshes below read the company's
    // record again.
    const QString ad = firma.ad;

    if (tur == QLatin1String("plan")) {
        fm::Yukleme y;
        try {
            // The cursor object lives inside the try block, so it is destroyed before the handler
            // opens its error box. The other loads here are built the same way.
            const bicim::bekleme_imleci imlec;
            y = fm::hesap_plani_ekle(ad, yol);
        } catch (...) {
            modal::bildir(this, QMessageBox::Critical, QStringLiteral("Hesap planı yüklenemedi"),
                          cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
            return;
        }
        yenile();
        if (dugme_plan_velon->isEnabled()) plan_velon_durumu(false);
        pb::bildir(this, QStringLiteral("%1 — hesap planı yüklendi: %2%3").arg(ad, QFileInfo(y.yol).fileName(), _arsiv_notu(y)),
                   QString::fromLatin1(pb::OK));
        return;
    }

    if (tur == QLatin1String("ekstre")) {
        // The account from the statement's titles first: the upload reads the file for that
        // account, as the run will, before anything of the company changes (a card defined from
        // the file's IBAN is read for before it is added).
        const EkstreHesabi H = _ekstre_hesabini_bul(yol);
        // The box or notice that led here has already told the user, so nothing more is said.
        if (H.iptal) return;
        fm::Yukleme y;
        try {
            const bicim::bekleme_imleci imlec;
            // An empty account is a valid argument: it stands for a company that has no bank
            // accounts yet.
            y = fm::ekstre_ekle(ad, yol, H.hesap);
        } catch (...) {
            _ekstre_olmayan_pdf(yol, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
            return;
        }
        if (H.hesap) sekme_bankalar->_ekstre_yerine_kondu(H.hesap->kod, y);
        try {
            yenile();
        } catch (...) {
            // The statement is in place; the page shows the company as it was until the next refresh.
            cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        }
        Q_EMIT degisti();
        bool calistir = false;
        try {
            // The automatic run needs the setting, an account and a rule path for it. If the
            // setting cannot be read the upload still counts, and only the run is left out.
            calistir = cekirdek::ayarlar::ekstre_sonrasi_calistir() && H.hesap && !H.hesap->kural_yolu.isEmpty();
        } catch (...) {
            calistir = false;
        }
        (calistir ? pb::bildir_kalici : pb::bildir)(this,
                   QStringLiteral("%1 — ekstre yüklendi: %2%3 %4")
                       .arg(H.hesap ? H.hesap->banka_adi() : ad, QFileInfo(y.yol).fileName(), _arsiv_notu(y) + y.kart,
                            calistir ? QStringLiteral("Aktarım başlatıldı.") : QStringLiteral("Aktarımı çalıştırabilirsiniz.")),
                   QString::fromLatin1(pb::OK));
        // Sent after the notice, which announces the run. `calistir` can be true only with an
        // account, so reading `H.hesap` is valid here.
        if (calistir) Q_EMIT banka_aktarim_istendi(ad, H.hesap->kural_yolu);
        return;
    }

    if (tur == QLatin1String("muavin")) {
        // The selected account comes first, then the one marked `ana`. With neither, the
        // sub-ledger is loaded with an empty account code and the notice names the company.
        std::optional<fm::BankaHesabi> h = sekme_bankalar->_secili_hesap();
        if (!h)
            for (const fm::BankaHesabi& x : firma.banka_hesaplari)
                if (x.ana) h = x;
        fm::Yukleme y;
        try {
            const bicim::bekleme_imleci imlec;
            y = fm::muavin_ekle(ad, yol, h ? h->kod : QString());
        } catch (...) {
            modal::bildir(this, QMessageBox::Critical, QStringLiteral("Muavin yüklenemedi"),
                          cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
            return;
        }
        pb::bildir(this,
                   QStringLiteral("%1 — muavin yüklendi: %2%3 Mutabakat sekmesinden 'Muavinle Karşılaştır' diyebilirsiniz.")
                       .arg(h ? h->banka_adi() : ad, QFileInfo(y.yol).fileName(), _arsiv_notu(y)),
                   QString::fromLatin1(pb::OK));
        // The page stays; the sub-ledger is an input of the overdraft voucher too, so the
        // outputs are read again and that card turns stale.
        sekme_bankalar->sonuc->mutabakat_durumu_guncelle();
        Q_EMIT degisti();
    }
}

void EkranFirma::_ekstre_olmayan_pdf(const QString& yol, const QString& cumle) {
    // A PDF that is no statement may be a document of the free voucher, the other intake
    // that takes PDFs on a company that keeps a balance-sheet book.
    const bool belge = !firma.isletme() && cumle.contains(banka_aktarim::PDF_EKSTRE_DEGIL_CUMLESI);
    if (_ekstre_reddi(this, yol, cumle, belge ? QStringLiteral("Serbest Fiş Belgesi Olarak Oku") : QString())) {
        module_git(QStringLiteral("serbest"));
        sekme_serbest->belge_birakildi({yol});
    }
}

// Tries the identity in the file first, then defines an account for an unknown IBAN, and asks
// last. An empty account with `iptal` false means "load without an account", so callers must test
// `iptal` before `hesap`.
EkranFirma::EkstreHesabi EkranFirma::_ekstre_hesabini_bul(const QString& yol) {
    const QString ad = firma.ad;
    // A copy from before any refresh. An account added further down is missing from it, which is
    // why that path searches `firma.banka_hesaplari` again.
    QList<fm::BankaHesabi> hesaplar = firma.banka_hesaplari;
    const auto kodla = [](const QList<fm::BankaHesabi>& l, const QString& kod) -> std::optional<fm::BankaHesabi> {
        for (const fm::BankaHesabi& h : l)
            if (h.kod == kod) return h;
        return std::nullopt;
    };

    std::optional<te::DosyaAdayi> aday;
    try {
        const bicim::bekleme_imleci imlec;
        const QList<te::DosyaAdayi> l = te::dosyalari_incele(ad, {yol});
        if (!l.isEmpty()) aday = l.first();
    } catch (...) {
        // The inspection never blocks loading: the account is chosen below.
        cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        aday.reset();
    }

    // A match that is still to be checked is accepted like a sure one. If its code is not among
    // the accounts, the search goes on below.
    if (aday && (aday->durum == te::ESLESTI || aday->durum == te::KONTROL))
        if (const auto h = kodla(hesaplar, aday->hesap_kodu)) return {false, h};

    // The file names an IBAN the company does not have. Such a file is not offered for another
    // account: without a chart, or if the dialog is cancelled, the whole load ends.
    if (aday && aday->durum == te::HESAP_YOK && !aday->iban.isEmpty()) {
        if (firma.plan_yolu.isEmpty()) {
            pb::bildir(this, BIRAKMA_IBAN_PLANSIZ.arg(aday->iban), QString::fromLatin1(pb::UYARI));
            return {true, std::nullopt};
        }
        BankaDiyalogu d(firma, this);
        d.giris_iban->setText(_iban_goster(aday->iban));
        if (modal::ac(d) != QDialog::Accepted) return {true, std::nullopt};
        // A provisional account that is stored nowhere, with just the code and the bank name
        // joined to the IBAN. The trial read with it comes before `banka_ekle`, so an unreadable
        // file adds no account.
        fm::BankaHesabi yeni;
        yeni.kod = d.hesap_kodu;
        yeni.banka = d.banka_adi + QStringLiteral(" - ") + d.iban;
        try {
            const bicim::bekleme_imleci imlec;
            fm::ekstre_okunur_sart(ad, yol, yeni);
        } catch (...) {
            _ekstre_olmayan_pdf(yol, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
            return {true, std::nullopt};
        }
        try {
            fm::banka_ekle(ad, d.banka_adi, d.hesap_kodu, d.hesap_adi, d.varsayilan_kod, d.varsayilan_ad, d.iban,
                           d.belge_turu, d.fis_eki, d.para_birimi);
        } catch (...) {
            _hata_kutusu(this, QStringLiteral("Banka eklenemedi"));
            return {true, std::nullopt};
        }
        // The POS definition follows the new account; its failure leaves the account.
        sekme_bankalar->_pos_istegini_uygula(d);
        // Here a failed refresh ends the load, because the new account has to be found in the
        // refreshed record. The account itself stays added.
        try {
            yenile();
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
            return {true, std::nullopt};
        }
        Q_EMIT degisti();
        const auto h = kodla(firma.banka_hesaplari, d.hesap_kodu);
        if (!h) return {true, std::nullopt};
        return {false, h};
    }

    if (hesaplar.isEmpty()) return {false, std::nullopt};
    // The only account is taken without a question, even if the file showed no known identity.
    if (hesaplar.size() == 1) return {false, hesaplar.first()};
    QStringList ogeler;
    // The code in the label keeps two accounts of one bank apart, for example "X · 102.01" and "X
    // · 102.02", so the chosen text leads back to one account.
    for (const fm::BankaHesabi& h : hesaplar) ogeler << QStringLiteral("%1 · %2").arg(h.banka_adi(), h.kod);
    bool tamam = false;
    const QString secilen = modal::oge_sec(
        this, QStringLiteral("Hangi hesabın ekstresi?"),
        QStringLiteral("%1\n\nDosyada tanıdık bir hesap kimliği (IBAN) bulunamadı — hesabı seçin:").arg(QFileInfo(yol).fileName()),
        ogeler, 0, false, &tamam);
    // The labels were built in the order of `hesaplar`, so the index serves both lists. A
    // cancelled choice or an unknown text ends the load.
    const qsizetype i = ogeler.indexOf(secilen);
    if (!tamam || i < 0) return {true, std::nullopt};
    return {false, hesaplar[i]};
}

} // namespace arayuz
