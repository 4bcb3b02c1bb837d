/*
 * Shows the outcome of one bulk run over a company's accounts and lets the user act on it. goster
 * copies a result into `sonuc` and _ciz redraws the labels, the transfer tree and the account
 * table from that copy. Tree rows carry the state and list position of their record, which
 * secili_tespit turns back into the record for the two transfer buttons. Those two actions store
 * the decision through toplu_akis, move the record between the lists of a copied result and hand
 * it to goster. Production, the AI request and opening an account leave the page as signals
 * carrying the company name.
 */
#include "Arayuz/firma/ekran_toplu.h"

#include "Arayuz/firma/ekran_firmalar.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz {

namespace ta = cekirdek::toplu_akis;

namespace {

// The tooltip promises a single confirmation that lists the files to be overwritten; tumunu_uret
// asks it with the lines of uretim_satirlari.
const QString URET_IPUCU = QStringLiteral(
    "Her hesabı MEVCUT üretim kurallarıyla AYRI AYRI üretir ve denetler (ayrı XLSX, ayrı fiş/evrak numaraları). Tek "
    "onay penceresi hangi dosyaların üstüne yazılacağını listeler.");
const QString YZ_IPUCU = QStringLiteral(
    "Bütün hesapların BEKLEYEN (geçici hesaba düşen) hareketleri için yapay zekâdan hesap önerisi alır ve TEK onay "
    "penceresinde gösterir. Onayladıklarınız ilgili hesabın kural dosyasına 'içerir' kuralı olarak yazılır. "
    "Bekleyeni olmayan hesap için yapay zekâya hiçbir şey gönderilmez.");
const QString YZ_DUZ = QStringLiteral("Yapay Zekâ ile Çöz");
const QString KURAL_NOTU = QStringLiteral("Rakamlar kuraldan önceki durumu gösterir — 'Tümünü Üret' ile yenilenir.");

// Where a detection row's record sits: its group (the state) and its position in that list.
constexpr int GRUP_ROLU = Qt::UserRole + 1;
constexpr int SIRA_ROLU = Qt::UserRole + 2;
// Has the same number as GRUP_ROLU without a clash, because this role is set on table items and
// the other on tree items.
constexpr int KOD_ROLU = Qt::UserRole + 1;

// Maps a state to the list that holds its records. _ciz stores the same state on the rows it draws
// from that list, so the two pairings must stay in step: with a mismatch a row's position would be
// looked up in the wrong list. An unknown state gives null, which callers must check.
QList<ta::TespitSatiri>* grup_listesi(ta::TopluSonuc& S, const QString& durum) {
    if (durum == ta::DURUM_YAZILDI) return &S.yazilan;
    if (durum == ta::DURUM_ONAY) return &S.onay_bekleyen;
    if (durum == ta::DURUM_BELIRSIZ) return &S.belirsiz;
    return nullptr;
}

// The (code, movement key) of both legs of a detection record.
QList<QPair<QString, QString>> bacaklar(const altyapi::Json& tespit) {
    // A side that is missing or is not an object is skipped, so the result has zero to two
    // entries. A field that is absent or not text becomes an empty string instead of raising a
    // JSON type error.
    QList<QPair<QString, QString>> l;
    for (const char* taraf : {"a", "b"}) {
        if (!tespit.is_object() || !tespit.contains(taraf) || !tespit[taraf].is_object()) continue;
        const auto& t = tespit[taraf];
        const auto metin = [&](const char* ad) {
            return t.contains(ad) && t[ad].is_string() ? QString::fromStdString(t[ad].get<std::string>()) : QString();
        };
        l << qMakePair(metin("kod"), metin("anahtar"));
    }
    return l;
}

// Builds a bold row with only the first column filled. The item has no parent yet, so the caller
// must add it to the tree, which then owns it. An invalid colour keeps the tree's own text colour.
QTreeWidgetItem* baslik_ogesi(const QString& metin, const QColor& renk = {}) {
    auto* o = new QTreeWidgetItem(QStringList{metin, QString(), QString()});
    QFont f = bicim::kalin(9);
    o->setFont(0, f);
    if (renk.isValid()) o->setForeground(0, renk);
    return o;
}

} // namespace

// The suffix marks a run that only analysed, so that its figures are not taken for files on disk.
QString toplu_basligi(const ta::TopluSonuc& S) {
    return QStringLiteral("%1 — Toplu Koşu").arg(S.firma) +
           (S.uret ? QString() : QStringLiteral(" (analiz — dosya yazılmadı)"));
}

// Names the accounts that still hold pending movements. With a total of 5, made of 3 in one
// account, 2 in a second and 0 in a third, the line says 5 and lists the first two as "bank code:
// count", joined by a dot. The total comes from the result itself and is not summed here.
QString tanimlanacak_metni(const ta::TopluSonuc& S) {
    if (S.toplam_bekleyen <= 0) return QStringLiteral("Tanımlanacak hareket kalmadı — bekleyen yok.");
    QStringList parcalar;
    for (const ta::HesapKesfi& h : S.hesaplar)
        if (h.bekleyen_sayisi > 0)
            parcalar << QStringLiteral("%1 %2: %3").arg(h.banka_adi, h.kod, QString::number(h.bekleyen_sayisi));
    // Both values go into one arg call, which replaces the markers in a single pass; a "%2" inside
    // a bank name is then left as it is.
    return QStringLiteral("TANIMLANACAKLAR — %1 hareket bekleyende:  %2.  Hesabın satırına çift tıklayın; Ekstre "
                          "sekmesinde 'Yalnız BOŞ olanlar' süzgeciyle tanımlayın.")
        .arg(QString::number(S.toplam_bekleyen), parcalar.join(QStringLiteral(" · ")));
}

// Returns an empty string when every account took part; _ciz hides the warning label on exactly
// that. Otherwise the first line gives the count and each following line one account with its
// reason.
QString girmeyen_metni(const ta::TopluSonuc& S) {
    if (S.girmeyenler.isEmpty()) return {};
    QStringList satirlar{QStringLiteral("⚠ %1 hesap koşuya girmedi — hesaplar arası virman eşleştirmesi EKSİK "
                                        "kalabilir; o ekstreleri de yükleyip yeniden koşun.")
                             .arg(S.girmeyenler.size())};
    for (const ta::HesapKesfi& h : S.girmeyenler) satirlar << QStringLiteral("· %1 %2 — %3").arg(h.banka_adi, h.kod, h.sebep);
    return satirlar.join(QLatin1Char('\n'));
}

// Lists one line per account for the overwrite question. The file of this run comes first; failing
// that, the newest recorded output of kind "banka" for the same account code; failing that, the
// account is announced as a new file. With two recorded outputs from 10:00 and 14:00, the 14:00
// name is shown.
QStringList uretim_satirlari(const ta::TopluSonuc& S, const QList<cekirdek::firma::Cikti>& ciktilar) {
    QStringList satirlar;
    for (const ta::HesapKesfi& h : S.hesaplar) {
        QString dosya = h.xlsx_yolu.isEmpty() ? QString() : QFileInfo(h.xlsx_yolu).fileName();
        if (dosya.isEmpty()) {
            const cekirdek::firma::Cikti* en_yeni = nullptr;
            // The strict comparison keeps the earlier entry of the list when two outputs have the
            // same time. The pointer refers into `ciktilar`, which outlives the loop.
            for (const auto& c : ciktilar)
                if (c.tur == QStringLiteral("banka") && c.hesap == h.kod && (!en_yeni || c.zaman > en_yeni->zaman))
                    en_yeni = &c;
            if (en_yeni) dosya = QFileInfo(en_yeni->yol).fileName();
        }
        satirlar << QStringLiteral("· ") +
                        (dosya.isEmpty() ? QStringLiteral("%1 (%2) — yeni dosya").arg(h.banka_adi, h.kod) : dosya);
    }
    return satirlar;
}

// ---- The page ----------------------------------------------------------------------------------

EkranToplu::EkranToplu(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("ekran_toplu"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(20, 16, 20, 14);
    dikey->setSpacing(10);

    auto* ust_satir = new QHBoxLayout;
    dugme_geri = new QPushButton(QStringLiteral("‹ Firma"));
    baslik = new QLabel;
    baslik->setObjectName(QStringLiteral("baslik"));
    // Plain text keeps company names from being read as markup, since a QLabel otherwise guesses
    // the format from its content. The other labels that show run data are set the same way.
    baslik->setTextFormat(Qt::PlainText);
    dugme_uret = new QPushButton(QStringLiteral("Tümünü Üret"));
    dugme_uret->setObjectName(QStringLiteral("birincil"));
    dugme_uret->setToolTip(URET_IPUCU);
    dugme_yz = new QPushButton(YZ_DUZ);
    dugme_yz->setToolTip(YZ_IPUCU);
    dugme_rapor = new QPushButton(QStringLiteral("Raporu Aç"));
    ust_satir->addWidget(dugme_geri);
    ust_satir->addWidget(baslik, 1);
    ust_satir->addWidget(dugme_uret);
    ust_satir->addWidget(dugme_yz);
    ust_satir->addWidget(dugme_rapor);
    dikey->addLayout(ust_satir);
    bicim::daraltilabilir({baslik});

    ozet = new QLabel;
    ozet->setWordWrap(true);
    ozet->setTextFormat(Qt::PlainText);
    yz_notu = new QLabel;
    yz_notu->setWordWrap(true);
    yz_notu->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_UYARI)));
    yz_notu->setVisible(false);
    kural_notu = new QLabel;
    kural_notu->setObjectName(QStringLiteral("altbaslik"));
    kural_notu->setWordWrap(true);
    kural_notu->setVisible(false);
    dikey->addWidget(ozet);
    dikey->addWidget(yz_notu);
    dikey->addWidget(kural_notu);

    auto* kaydirma = new QScrollArea;
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    auto* icerik = new QWidget;
    auto* iy = new QVBoxLayout(icerik);
    iy->setContentsMargins(0, 0, 0, 0);
    iy->setSpacing(10);
    auto* virman_basligi = new QLabel(QStringLiteral("BANKALAR ARASI VİRMAN"));
    virman_basligi->setFont(bicim::kalin(10));
    virman_ozeti = new QLabel;
    virman_ozeti->setWordWrap(true);
    agac = new QTreeWidget;
    agac->setHeaderLabels({QStringLiteral("Virman"), QStringLiteral("Tutar"), QStringLiteral("Kanıt")});
    agac->setColumnWidth(0, 420);
    agac->setColumnWidth(1, 130);
    agac->setMinimumHeight(220);
    agac->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* eylemler = new QHBoxLayout;
    dugme_kaldir = new QPushButton(QStringLiteral("Tespiti Kaldır"));
    dugme_kaldir->setObjectName(QStringLiteral("kucukSil"));
    dugme_isaretle = new QPushButton(QStringLiteral("Virman Olarak İşaretle"));
    // Nothing is selected yet, so both start disabled; from then on _dugmeleri_tazele decides.
    dugme_kaldir->setEnabled(false);
    dugme_isaretle->setEnabled(false);
    eylemler->addWidget(dugme_kaldir);
    eylemler->addWidget(dugme_isaretle);
    eylemler->addStretch(1);
    auto* hesap_basligi = new QLabel(QStringLiteral("HESAPLAR  (çift tık → hesabın sayfası)"));
    hesap_basligi->setFont(bicim::kalin(10));
    tablo = new QTableWidget(0, SUTUN_SAYISI);
    tablo->setHorizontalHeaderLabels({QStringLiteral("BANKA"), QStringLiteral("KOD"), QStringLiteral("DÖNEM"),
                                      QStringLiteral("HAREKET"), QStringLiteral("BEKLEYEN"), QStringLiteral("VİRMAN"),
                                      QStringLiteral("ATLANAN"), QStringLiteral("ÜRETİM"), QStringLiteral("DENETİM")});
    tablo->verticalHeader()->setVisible(false);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    // Rows stay in the order of the result's account list.
    tablo->setSortingEnabled(false);
    tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tablo->horizontalHeader()->setHighlightSections(false);
    // This call sets every column, so the exception for the bank column has to follow it.
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The bank name takes the width the counts leave, but never so little that it cannot be
    // read: below that the table scrolls sideways.
    tablo->horizontalHeader()->setSectionResizeMode(BANKA, QHeaderView::Interactive);
    bicim::esnek_sutun(tablo, BANKA, 170);
    tablo->setMinimumHeight(160);
    tanimlanacak = new QLabel;
    tanimlanacak->setWordWrap(true);
    tanimlanacak->setTextFormat(Qt::PlainText);
    girmeyen = new QLabel;
    girmeyen->setObjectName(QStringLiteral("uyari"));
    girmeyen->setWordWrap(true);
    girmeyen->setTextFormat(Qt::PlainText);
    girmeyen->setVisible(false);
    iy->addWidget(virman_basligi);
    iy->addWidget(virman_ozeti);
    iy->addWidget(agac);
    iy->addLayout(eylemler);
    iy->addWidget(hesap_basligi);
    iy->addWidget(tablo);
    iy->addWidget(tanimlanacak);
    iy->addWidget(girmeyen);
    iy->addStretch(1);
    kaydirma->setWidget(icerik);
    dikey->addWidget(kaydirma, 1);

    connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    connect(dugme_uret, &QPushButton::clicked, this, &EkranToplu::tumunu_uret);
    connect(dugme_yz, &QPushButton::clicked, this, &EkranToplu::yz_bas);
    connect(dugme_rapor, &QPushButton::clicked, this, &EkranToplu::raporu_ac);
    connect(dugme_kaldir, &QPushButton::clicked, this, &EkranToplu::tespiti_kaldir);
    connect(dugme_isaretle, &QPushButton::clicked, this, &EkranToplu::virman_isaretle);
    // One slot serves every selection change, and _ciz calls it directly because it blocks this
    // signal while it rebuilds the tree.
    connect(agac, &QTreeWidget::itemSelectionChanged, this, &EkranToplu::_dugmeleri_tazele);
    // The account code is read from the bank item of the row, so a double click on any column
    // opens the same account.
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int satir, int) {
        const QTableWidgetItem* o = tablo->item(satir, BANKA);
        if (o && sonuc) Q_EMIT hesap_acildi(sonuc->firma, o->data(KOD_ROLU).toString());
    });
}

// Entry point for a new result and also the last step of both transfer actions. It clears the rule
// note and the AI state along with redrawing, so kural_yazildi or yz_durumu has to be called after
// it for their text to remain visible.
void EkranToplu::goster(const ta::TopluSonuc& S) {
    sonuc = S;
    kural_notu->setVisible(false);
    yz_durumu({});
    _ciz();
}

// Redraws everything from `sonuc` and must not run before goster has filled it, since the optional
// is dereferenced without a check. The previous selection is lost because the tree is rebuilt.
void EkranToplu::_ciz() {
    const ta::TopluSonuc& S = *sonuc;
    baslik->setText(toplu_basligi(S));
    ozet->setText(S.durum_metni());
    // With no account in the run there is nothing to produce, so the button is hidden and not just
    // disabled.
    dugme_uret->setVisible(!S.hesaplar.isEmpty());
    dugme_rapor->setEnabled(!S.rapor_yolu.isEmpty());
    virman_ozeti->setText(S.ciftler.isEmpty() ? QStringLiteral("Bankalar arası virman bulunamadı.")
                                              : QStringLiteral("%1 hareket · %2 TL")
                                                    .arg(QString::number(S.virman_sayisi()), bicim::para(S.virman_toplami())));

    // Holds back selection signals for the whole function. Without it, clearing the tree could run
    // the button slot while rows and lists do not match yet; the call at the end refreshes the
    // buttons once.
    const QSignalBlocker durdur(agac);
    agac->clear();
    // Summary rows per bank pair get no group or position, so selecting one leaves both transfer
    // buttons off.
    for (const ta::CiftOzeti& c : S.ciftler) {
        auto* o = new QTreeWidgetItem(
            QStringList{QStringLiteral("%1 ↔ %2 — %3 hareket").arg(c.banka_a, c.banka_b, QString::number(c.adet)),
                        QStringLiteral("%1 TL").arg(bicim::para(c.toplam)), c.kaynak});
        o->setFont(0, bicim::kalin(9));
        agac->addTopLevelItem(o);
    }
    // Each entry ties a list to the state stored on its rows, in the order they are drawn. The
    // pointers refer into `sonuc`, which stays unchanged during the drawing.
    const struct {
        const QList<ta::TespitSatiri>* liste;
        QString durum, baslik;
        const char* renk;
    } gruplar[] = {
        {&S.yazilan, ta::DURUM_YAZILDI, QStringLiteral("AYNI GÜN AYNI TUTAR — yazıldı, gözden geçirin"),
         bicim::RENK_NOT_VIRMAN},
        {&S.onay_bekleyen, ta::DURUM_ONAY,
         QStringLiteral("ŞÜPHELİ — tutar tuttu ama FARKLI GÜN; yazılmadı, doğruysa 'Virman Olarak İşaretle'"),
         bicim::RENK_UYARI},
        {&S.belirsiz, ta::DURUM_BELIRSIZ,
         QStringLiteral("BELİRSİZ — aynı gün aynı tutarlı, üç ya da daha çok hesabımız arasında; yazılmadı"),
         bicim::RENK_UYARI},
    };
    for (const auto& g : gruplar) {
        // An empty group gets no heading either.
        if (g.liste->isEmpty()) continue;
        auto* ust = baslik_ogesi(g.baslik, QColor(g.renk));
        agac->addTopLevelItem(ust);
        for (int i = 0; i < g.liste->size(); ++i) {
            const ta::TespitSatiri& t = (*g.liste)[i];
            // The evidence column shows the source and, when there is one, the trace after a dot:
            // "source · trace", or only "source".
            const QString kanit = ta::kaynak_metni(t.kaynak) + (t.iz.isEmpty() ? QString() : QStringLiteral(" · ") + t.iz);
            auto* o = new QTreeWidgetItem(
                QStringList{QStringLiteral("%1 · %2 %3 ↔ %4 %5").arg(t.tarih_a, t.a_banka, t.a_kod, t.b_banka, t.b_kod),
                            QStringLiteral("%1 TL").arg(bicim::para(t.tutar)), kanit});
            o->setToolTip(0, QStringLiteral("%1: %2\n%3: %4").arg(t.a_kod, t.aciklama_a, t.b_kod, t.aciklama_b));
            o->setData(0, GRUP_ROLU, g.durum);
            // The position is only valid until the lists change, which is why every change to them
            // has to end in a redraw.
            o->setData(0, SIRA_ROLU, i);
            ust->addChild(o);
        }
    }
    agac->expandAll();

    tablo->clearContents();
    tablo->setRowCount(int(S.hesaplar.size()));
    for (int r = 0; r < S.hesaplar.size(); ++r) {
        const ta::HesapKesfi& h = S.hesaplar[r];
        auto* banka = new QTableWidgetItem(h.banka_adi);
        // Holds the code for the double-click slot, which looks at this column only.
        banka->setData(KOD_ROLU, h.kod);
        tablo->setItem(r, BANKA, banka);
        tablo->setItem(r, KOD, new QTableWidgetItem(h.kod));
        tablo->setItem(r, DONEM, new QTableWidgetItem(h.donem.isEmpty() ? QStringLiteral("—") : h.donem));
        const std::pair<int, int> sayilar[] = {{HAREKET, h.hareket_sayisi},
                                               {BEKLEYEN, h.bekleyen_sayisi},
                                               {VIRMAN, h.virman_sayisi},
                                               {ATLANAN, h.atlanan_sayisi}};
        // The number is passed beside its text, so the item has a numeric value as well as what it
        // displays.
        for (const auto& [sutun, n] : sayilar)
            tablo->setItem(r, sutun, new bicim::SayisalOge(double(n), QString::number(n)));
        tablo->item(r, BEKLEYEN)->setForeground(QColor(h.bekleyen_sayisi > 0 ? bicim::RENK_UYARI : bicim::RENK_SOLUK));
        QTableWidgetItem* uretim;
        // A production error takes precedence over a file name: the cell shows only a short mark
        // and the tooltip carries the message. A dash means that this run has no file for the
        // account.
        if (!h.uretim_hatasi.isEmpty()) {
            uretim = new QTableWidgetItem(QStringLiteral("HATA"));
            uretim->setForeground(QColor(bicim::RENK_HATA));
            uretim->setToolTip(h.uretim_hatasi);
        } else {
            uretim = new QTableWidgetItem(h.xlsx_yolu.isEmpty() ? QStringLiteral("—") : QFileInfo(h.xlsx_yolu).fileName());
        }
        tablo->setItem(r, URETIM, uretim);
        // A negative error count stands for an account without an audit result; it shows a dash in
        // the default colour. From 0 upwards the colour follows the errors alone: 0 errors and 3
        // warnings is drawn in the OK colour, 1 error and 0 warnings in the error colour.
        auto* denetim = new QTableWidgetItem(
            h.denetim_hata < 0 ? QStringLiteral("—")
                               : QStringLiteral("%1 hata · %2 uyarı")
                                     .arg(QString::number(h.denetim_hata), QString::number(h.denetim_uyari)));
        if (h.denetim_hata >= 0)
            denetim->setForeground(QColor(h.denetim_hata > 0 ? bicim::RENK_HATA : bicim::RENK_OK));
        tablo->setItem(r, DENETIM, denetim);
    }
    tanimlanacak->setText(tanimlanacak_metni(S));
    const QString girmeyen_yazisi = girmeyen_metni(S);
    girmeyen->setText(girmeyen_yazisi);
    girmeyen->setVisible(!girmeyen_yazisi.isEmpty());
    _dugmeleri_tazele();
}

// Finds the record behind the selected row through the state and position stored on it. Headings
// and pair summaries were given neither, so they read back an empty state. The result is a copy,
// so it stays usable after the lists or the tree change.
std::optional<ta::TespitSatiri> EkranToplu::secili_tespit() const {
    if (!sonuc) return std::nullopt;
    const QList<QTreeWidgetItem*> secili = agac->selectedItems();
    if (secili.isEmpty()) return std::nullopt;
    const QTreeWidgetItem* o = secili.first();
    const QString durum = o->data(0, GRUP_ROLU).toString();
    const int i = o->data(0, SIRA_ROLU).toInt();
    // The const_cast only lets this const method share grup_listesi; the list is read and never
    // changed here.
    const QList<ta::TespitSatiri>* liste = grup_listesi(const_cast<ta::TopluSonuc&>(*sonuc), durum);
    if (!liste || i < 0 || i >= liste->size()) return std::nullopt;
    return (*liste)[i];
}

// Only a written detection can be removed and only a suspect one can be marked. A row of the
// ambiguous group, a heading or no selection turns both buttons off.
void EkranToplu::_dugmeleri_tazele() {
    const auto t = secili_tespit();
    dugme_kaldir->setEnabled(t && t->durum == ta::DURUM_YAZILDI);
    dugme_isaretle->setEnabled(t && t->durum == ta::DURUM_ONAY);
}

// Withdraws a written detection and moves its row to the suspect group, from where it can be
// marked again. An error, or a detection that is already gone, is reported and leaves the page as
// it was.
void EkranToplu::tespiti_kaldir() {
    const auto t = secili_tespit();
    if (!t || !sonuc) return;
    bool kaldirildi = false;
    try {
        kaldirildi = ta::tespit_kaldir(sonuc->firma, t->tespit);
    } catch (...) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return;
    }
    if (!kaldirildi) {
        Q_EMIT bilgi(QStringLiteral("Tespit zaten kaldırılmış."));
        return;
    }
    // Works on a copy of the result, which goster then assigns to `sonuc`. Only the record lists
    // change; the pair summaries and the account counts keep the figures of the run.
    ta::TopluSonuc S = *sonuc;
    ta::TespitSatiri satir = *t;
    // The row's position has to be read before goster, which deletes the tree items.
    S.yazilan.removeAt(agac->selectedItems().first()->data(0, SIRA_ROLU).toInt());
    satir.durum = ta::DURUM_ONAY;
    S.onay_bekleyen << satir;
    Q_EMIT bilgi(QStringLiteral("Tespit kaldırıldı — hareket bekleyene döndü. ⚠ Karşı hesabın fişi bu hareketi atlamış "
                                "olabilir: %1 ve %2 hesaplarını yeniden üretin.")
                     .arg(satir.a_kod, satir.b_kod));
    Q_EMIT degisti();
    goster(S);
}

// Confirms a suspect detection and moves its row to the written group, with the source changed to
// manual so that the evidence column shows it. If storing fails, the lists stay as they are.
void EkranToplu::virman_isaretle() {
    const auto t = secili_tespit();
    if (!t || !sonuc) return;
    try {
        ta::tespit_onayla(sonuc->firma, t->tespit);
    } catch (...) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return;
    }
    ta::TopluSonuc S = *sonuc;
    ta::TespitSatiri satir = *t;
    satir.durum = ta::DURUM_YAZILDI;
    satir.kaynak = ta::KAYNAK_ELLE;
    const auto benim = bacaklar(t->tespit);
    const int sira = agac->selectedItems().first()->data(0, SIRA_ROLU).toInt();
    QList<ta::TespitSatiri> kalan;
    // One movement can belong to one transfer only, so every other suspect that shares a leg with
    // the confirmed one is dropped. If A1↔B1 is confirmed, A1↔C1 disappears from the list while
    // A2↔B2 stays. A leg counts as shared only when both code and movement key are equal.
    for (int i = 0; i < S.onay_bekleyen.size(); ++i) {
        if (i == sira) continue;
        const auto onlarin = bacaklar(S.onay_bekleyen[i].tespit);
        const bool ortak = std::any_of(onlarin.begin(), onlarin.end(), [&](const auto& b) { return benim.contains(b); });
        if (!ortak) kalan << S.onay_bekleyen[i];
    }
    S.onay_bekleyen = kalan;
    S.yazilan << satir;
    Q_EMIT bilgi(QStringLiteral("Virman olarak işaretlendi (%1 ↔ %2). Üretimde iki bacak da bu tespitten tanınacak — "
                                "fişleri güncellemek için hesapları yeniden üretin.")
                     .arg(satir.a_kod, satir.b_kod));
    Q_EMIT degisti();
    goster(S);
}

// Asks once for all accounts and then only emits the request; production itself does not happen
// here. Declining ends the method without a signal.
void EkranToplu::tumunu_uret() {
    if (!sonuc) return;
    QList<cekirdek::firma::Cikti> ciktilar;
    try {
        ciktilar = cekirdek::firma::ciktilar(sonuc->firma);
    } catch (...) {
        // Without the output list every account without a file of this run reads "yeni dosya".
    }
    // Taken before the question, so the signal names the company the user was asked about.
    const QString firma = sonuc->firma;
    if (!bicim::onay_sor(this, QStringLiteral("Tümünü Üret"),
                         QStringLiteral("%1 hesabın fişi AYRI AYRI üretilecek; mevcut dosyaların üstüne yazılır (elle "
                                        "düzeltmeler kaybolur).")
                             .arg(sonuc->hesaplar.size()),
                         QStringLiteral("Üret"), uretim_satirlari(*sonuc, ciktilar).join(QLatin1Char('\n')), false))
        return;
    Q_EMIT uret_istendi(firma);
}

// Does nothing when there is no report or its file has been removed since the run.
void EkranToplu::raporu_ac() {
    if (!sonuc || sonuc->rapor_yolu.isEmpty() || !QFileInfo::exists(sonuc->rapor_yolu)) return;
    try {
        klasor_ac(sonuc->rapor_yolu);
    } catch (...) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
    }
}

// The same button either asks for new suggestions or reopens the stored ones, depending on the
// state that yz_durumu left in `yz_kip`.
void EkranToplu::yz_bas() {
    if (!sonuc) return;
    if (yz_kip == QStringLiteral("sakli"))
        Q_EMIT yz_yeniden_istendi(sonuc->firma);
    else
        Q_EMIT yz_istendi(sonuc->firma);
}

// Sets the AI button and its note together. "suruyor" disables the button, which prevents a second
// request while one is running; "sakli" with a count, say 4, offers to reopen those 4; anything
// else restores the plain button.
void EkranToplu::yz_durumu(const QString& kip, int sayi, const QString& sebep) {
    yz_kip = kip;
    yz_sayi = sayi;
    yz_sebep = sebep;
    if (kip == QStringLiteral("suruyor")) {
        dugme_yz->setText(QStringLiteral("Yapay zekâ inceliyor…"));
        dugme_yz->setEnabled(false);
    } else if (kip == QStringLiteral("sakli") && sayi > 0) {
        dugme_yz->setText(QStringLiteral("Önerileri Yeniden Aç (%1)").arg(sayi));
        dugme_yz->setEnabled(true);
    } else {
        // "sakli" with a count of 0 also lands here. The state is cleared then, so that the next
        // click asks for new suggestions and does not try to reopen an empty set.
        yz_kip = kip == QStringLiteral("sakli") ? QString() : kip;
        dugme_yz->setText(YZ_DUZ);
        dugme_yz->setEnabled(true);
    }
    // The note is independent of the state: any reason text is shown, and an empty one hides the
    // label.
    yz_notu->setText(sebep);
    yz_notu->setVisible(!sebep.isEmpty());
}

// Tells the user that the figures predate the rule just written. Nothing is recalculated, and the
// note stays until the next goster.
void EkranToplu::kural_yazildi() {
    kural_notu->setText(KURAL_NOTU);
    kural_notu->setVisible(true);
}

} // namespace arayuz
