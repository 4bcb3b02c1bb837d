// The result panel's review tabs: the short production report (Özet) with the AI review
// button, and the audit (Denetim) with its head, the review findings and the checks. Both
// trees are rebuilt from the shown record; nothing here writes or runs anything.
#include "Arayuz/ekstre/ekran_sonuc_ozet.h"
#include "Altyapi/sayi_eki.h"
#include "Arayuz/ortak/saran_sutun.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
using altyapi::Json;

// Matches a bracketed note that opens with eşik or esik as a whole word, up to the first closing
// bracket, along with the blanks before it. "Yüksek tutar (eşik 5.000)" is thereby cut to "Yüksek
// tutar", while "(eski)" stays.
const QString ESIK_DESENI = QStringLiteral("\\s*\\((?:eşik|esik)\\b[^)]*\\)");

// Reads a number through double, so whole and fractional JSON values both work, and drops the
// fraction: 3.9 gives 3. A non-object, a missing key or a value of another type gives 0, so
// callers can't tell a missing count from a zero one.
int sayi(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar)) return 0;
    const Json& v = j[anahtar];
    if (v.is_number()) return int(v.get<double>());
    return 0;
}
// Same guards as sayi, but the fraction is kept, which the percentage in tanima_metni is rounded
// from.
double ondalik(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_number()) return 0;
    return j[anahtar].get<double>();
}
// A missing key and a non-string value both give an empty text; numbers are not turned into text.
QString metin(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return QString::fromStdString(j[anahtar].get<std::string>());
}
// A count of a saved audit record as text, "?" when missing.
QString kayit_sayisi(const Json& j, const char* anahtar) {
    // Unlike sayi, a missing count does not become 0 here: a saved audit without its error count
    // must not read as one with no errors.
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_number()) return QStringLiteral("?");
    return QString::number(int(j[anahtar].get<double>()));
}

// Money is summed and compared as whole hundredths, because doubles drift: 0.1 + 0.2 is not
// exactly 0.3, but 10 + 20 is 30. Rounding is to the nearest hundredth, halves away from zero.
qint64 kurus(double x) { return std::llround(x * 100); }

// Builds an item without a parent; the caller must add it to a tree or another item, which then
// owns it. The jump target goes on both columns, so _denetim_tiklandi finds it wherever the row is
// clicked.
QTreeWidgetItem* oge(const QString& a, const QString& b_ = {}, const QString& hedef = {}) {
    auto* o = new QTreeWidgetItem({a, b_});
    if (!hedef.isEmpty()) {
        o->setData(0, Qt::UserRole, hedef);
        o->setData(1, Qt::UserRole, hedef);
    }
    return o;
}
// The second column is always coloured; passing false for ikisi leaves the first column as it is.
void boya(QTreeWidgetItem* o, const QColor& renk, bool ikisi = true) {
    o->setForeground(1, renk);
    if (ikisi) o->setForeground(0, renk);
}
// Only the first column gets bold; a punto of 0 keeps the current size.
void kalin(QTreeWidgetItem* o, qreal punto = 0) {
    QFont f = o->font(0);
    f.setBold(true);
    if (punto > 0) f.setPointSizeF(punto);
    o->setFont(0, f);
}

} // namespace

// ---- Plain functions ----

QList<BekleyenGrubu> _gruplari_olustur(const QList<BekleyenHareket>& bekleyenler) {
    QList<BekleyenGrubu> l;
    // Maps a group key to its index in l. An index stays right while the list grows, where a
    // pointer or reference to an element might not.
    QHash<QString, int> yer;
    QHash<QString, qint64> toplam;
    for (const BekleyenHareket& h : bekleyenler) {
        const QString k = h.parmak_izi.isEmpty() ? QStringLiteral("(boş)") : h.parmak_izi;
        auto i = yer.constFind(k);
        if (i == yer.cend()) {
            // The size is read before the append below, so it is the index the new group is about
            // to get.
            i = yer.insert(k, int(l.size()));
            BekleyenGrubu g;
            g.pi = k;
            g.aciklama = h.aciklama;
            g.tarih = h.tarih;
            l << g;
        }
        BekleyenGrubu& g = l[*i];
        ++g.adet;
        // The sum is signed, so money in and out cancel within a group: 100.00 and -40.00 give
        // 60.00. _ozet_sekmesi_kur sums absolute amounts for its heading instead.
        toplam[k] += kurus(h.tutar);
        // The group shows the description of its latest movement. With >= the later one in the
        // list wins within the same day; a movement without a valid date never replaces what is
        // there, and the first valid date replaces an invalid one.
        if (h.tarih.isValid() && (!g.tarih.isValid() || h.tarih.date() >= g.tarih.date())) {
            g.tarih = h.tarih;
            g.aciklama = h.aciklama;
        }
    }
    // Totals are turned back into lira once, at the end, so no rounding builds up between
    // movements.
    for (BekleyenGrubu& g : l) g.toplam = toplam.value(g.pi) / 100.0;
    return l;
}

QString esik_notsuz(const QString& m) {
    // Static, so the pattern is compiled once and not for each finding.
    static const QRegularExpression d(ESIK_DESENI, QRegularExpression::CaseInsensitiveOption |
                                                       QRegularExpression::UseUnicodePropertiesOption);
    QString s = m;
    s.remove(d);
    return s;
}

QString cikis_giris(double cikis, double giris) {
    // A side that rounds to zero hundredths is left out, so 0.004 does not show as an empty 0,00.
    // With both sides at zero the text is empty.
    QStringList l;
    if (kurus(cikis) != 0) l << QStringLiteral("çıkış %1").arg(b::para(cikis));
    if (kurus(giris) != 0) l << QStringLiteral("giriş %1").arg(b::para(giris));
    return l.join(QStringLiteral(" · "));
}

QString hareket_satiri(const QDateTime& tarih, double tutar, const QString& aciklama) {
    // The amount is padded on the left to 14 characters so that amounts line up; a longer one is
    // not cut. The three values go in through one arg call, which does not scan inserted text
    // again, so a "%1" inside a bank description stays as written.
    return QStringLiteral("%1   %2   %3")
        .arg(tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
             b::para(tutar).rightJustified(14), aciklama);
}

bool yz_acik(const AktarimSonucu* S, const cekirdek::maliyet::Durum& M) {
    // The review needs a result, groups to send and a cost cap that is not reached. yz_durum_metni
    // tests the same conditions, so a change here must be carried over there or the button and its
    // explanation disagree.
    return S && !S->yz_gruplari.isEmpty() && !M.asildi;
}

QString yz_durum_metni(const AktarimSonucu* S, const cekirdek::maliyet::Durum& M) {
    if (!S) return {};
    // The reached cap is told before anything else, since it keeps the button shut whether or not
    // there are groups to send.
    if (M.asildi) return M.not_;
    // Without groups the button is shut, and the date decides the reason given: no review known
    // yet, or an earlier one that can be shown but not repeated from this view.
    if (S->yz_gruplari.isEmpty()) {
        if (S->yz_tarihi.isEmpty())
            return QStringLiteral("İnceleme için üretim koşusu gerekir — “%1” dedikten sonra bu düğme açılır.")
                .arg(uret_dugme_metni());
        return QStringLiteral("Son inceleme: %1 (bu görünümde yeniden çalıştırılamaz — önce “%2”).")
            .arg(S->yz_tarihi, uret_dugme_metni());
    }
    QString t;
    if (S->yz_tarihi.isEmpty())
        t = QStringLiteral("Henüz çalıştırılmadı. Ücretli bir yapay zekâ sorgusudur; siz istemeden koşmaz.");
    else if (S->yz_bayat)
        t = QStringLiteral("Son inceleme: %1 — ekstre/kural/öğrenilenler O GÜNDEN SONRA DEĞİŞTİ, bulgular eski koşuya ait.")
                .arg(S->yz_tarihi);
    else
        t = QStringLiteral("Son inceleme: %1 — girdiler değişmedi, sonuç güncel.").arg(S->yz_tarihi);
    // Added after whichever sentence was chosen above, so skipped groups are told for a stale and
    // for a current review alike.
    if (S->yz_atlanan > 0)
        t += QStringLiteral("   %1 grup daha önce incelenmişti, yeniden gönderilmedi.").arg(S->yz_atlanan);
    return t;
}

QString arsiv_metni(const AktarimSonucu& S) {
    const Json& a = S.arsiv;
    // An empty text here makes OzetYeri::yaz hide the note.
    if (!a.is_object() || a.empty()) return {};
    QStringList adlar;
    int kaynak = 0;
    if (a.contains("kaynaklar") && a["kaynaklar"].is_array())
        for (const Json& k : a["kaynaklar"]) {
            ++kaynak;
            // Sources are counted in full, but only the first four names are listed, each cut to
            // 26 characters: six sources read as 6 files followed by four names.
            if (adlar.size() < 4) adlar << metin(k, "dosya").left(26);
        }
    QString t = QStringLiteral("Hareket arşivi: %1 hareket · %2 → %3 · %4 ekstre dosyasından (%5)")
                    .arg(QString::number(sayi(a, "toplam")), _gun_metni(metin(a, "bas")), _gun_metni(metin(a, "bit")),
                         QString::number(kaynak), adlar.join(QStringLiteral(", ")));
    // The overlap count comes from the result and not from the archive record, but it is reached
    // only when that record has content.
    if (S.arsiv_cakisma > 0)
        t += QStringLiteral("   ⚠ %1 hareket İKİ AYRI ekstrede birden var — dönemler üst üste biniyor, ayrıntısı Denetim "
                            "sekmesinde.")
                 .arg(S.arsiv_cakisma);
    return t;
}

QString tanima_metni(const AktarimSonucu& S) {
    const Json& t = S.tanima;
    // With no total there is nothing to take a share of, so the note stays empty and hidden.
    if (sayi(t, "toplam") == 0) return {};
    static const std::pair<const char*, const char*> PARCALAR[] = {
        {"kural", "firma kuralı"}, {"ogrenme", "öğrenme"},           {"cari", "cari eşleşmesi"},
        {"virman", "virman"},      {"kendi", "kendi aktarımımız"}, {"bekleyen", "bekleyende"}};
    QStringList l;
    // Zero counts are left out: kural 12, cari 5 and the rest 0 gives "12 firma kuralı · 5 cari
    // eşleşmesi".
    for (const auto& [a, ad] : PARCALAR)
        if (const int n = sayi(t, a); n != 0) l << QStringLiteral("%1 %2").arg(QString::number(n), QString::fromUtf8(ad));
    // The percentage is rounded to a whole number and written with the sign in front, so 87.4
    // becomes "%87" plus its suffix. That looks like a place marker to QString: it must go in with
    // the other values in one arg call, and no further arg may run on m afterwards.
    QString m = QStringLiteral("Kural getirisi: %1 — %2 hareketin %3 otomatik çözüldü.")
                    .arg(l.join(QStringLiteral(" · ")), QString::number(sayi(t, "toplam")),
                         altyapi::sayi_ekli(u'%' + QString::number(ondalik(t, "oran"), 'f', 0), altyapi::SayiEki::Iyelik));
    // This arg works on the new sentence alone, before it is joined to m, so the "%87" already in
    // m is not touched.
    if (const int ilk = sayi(t, "ilk_kez"); ilk > 0)
        m += QStringLiteral("   %1 açıklama çekirdeği bu hesapta İLK KEZ görülüyor (Ekstre sekmesinde 'İlk kez görülenler' "
                            "süzgeci).")
                 .arg(ilk);
    return m;
}

QString pay_metni(double toplam, double borc) {
    // Written as !(borc > 0) so that NaN is refused along with zero and negative totals; isfinite
    // also stops infinity. The caller then simply shows no share.
    if (!std::isfinite(borc) || !(borc > 0)) return {};
    // One decimal after the decimal comma, as Turkish writes it.
    const QString oran = QString::number(100.0 * toplam / borc, 'f', 1).replace(u'.', u',');
    // For 250 out of 2000 the share is "%12,5" plus its suffix. The returned text therefore holds
    // a "%12" that a later chained arg would take for a place marker; _ozet_sekmesi_kur passes it
    // inside a single arg call with its other values.
    return QStringLiteral(" · fişin %1").arg(altyapi::sayi_ekli(u'%' + oran, altyapi::SayiEki::Iyelik));
}

QString kaynak_metni(const cekirdek::banka_akis::KuralKullanimi& k) {
    // The source's movements net of in and out: the sign says which way the sum went.
    const double net = std::abs(k.toplam) < 0.005 ? 0.0 : k.toplam;
    // Only the plus is added here; a negative sum relies on the sign para writes. A net below half
    // a hundredth was set to 0.0 above, so it carries no sign.
    return QStringLiteral("%1 — %2 hareket · net %3%4 TL")
        .arg(k.kaynak, QString::number(k.adet), net > 0 ? QStringLiteral("+") : QString(), b::para(net));
}

// The single test for whether a statement row enters the voucher: it was not skipped and is worth
// at least half a hundredth. The account groups, the account totals and the audit summary all use
// it, which keeps their figures in step.
bool fise_giren(const EkstreSatiri& s) { return s.atlandi.isEmpty() && std::abs(s.tutar) >= 0.005; }

QList<HesapGrubu> hesap_gruplari(const AktarimSonucu& S) {
    QList<HesapGrubu> l;
    QHash<QString, int> yer;
    for (int i = 0; i < S.ekstre_dokumu.size(); ++i) {
        const EkstreSatiri& s = S.ekstre_dokumu[i];
        // Pending rows are left out because _denetim_ozeti_kur lists them under a heading of their
        // own; counting them here would show them twice.
        if (!fise_giren(s) || s.bekleyen) continue;
        // A row without an account is booked to the default one, so it joins that group.
        const QString kod = s.hesap.isEmpty() ? S.varsayilan_hesap.first : s.hesap;
        auto y = yer.constFind(kod);
        if (y == yer.cend()) {
            y = yer.insert(kod, int(l.size()));
            HesapGrubu g;
            g.kod = kod;
            l << g;
        }
        HesapGrubu& g = l[*y];
        // The first row that carries a name gives the group its name; rows before it may have
        // none.
        if (g.ad.isEmpty()) g.ad = s.hesap_adi;
        // Both sums are kept positive: a row of -30 adds 30 to cikis. A zero amount cannot get
        // here, as fise_giren has refused it.
        if (s.tutar >= 0) g.giris += s.tutar;
        else g.cikis -= s.tutar;
        // The group keeps row indexes and not copies, so it is valid only while ekstre_dokumu is
        // unchanged.
        g.satirlar << i;
    }
    // Largest turnover first. Comparing hundredths keeps tiny floating differences from deciding
    // the order, and the stable sort leaves equal groups in the order they first appear in the
    // statement.
    std::stable_sort(l.begin(), l.end(), [](const HesapGrubu& a, const HesapGrubu& c) {
        return kurus(a.giris + a.cikis) > kurus(c.giris + c.cikis);
    });
    return l;
}

QList<HesapOzeti> hesap_ozeti_hesapla(const AktarimSonucu& S) {
    const QString banka = S.banka_hesabi.first;
    QHash<QString, QString> plan;
    // Names by account code, for rows that carry none. If a code occurs twice in the plan, the
    // later name stays.
    for (const auto& p : S.plan_kodlari) plan.insert(p.kod, p.ad);
    struct Toplam {
        qint64 borc = 0, alacak = 0;
        QString ad;
    };
    // The map is ordered by account code, and that is the order of the returned list.
    QMap<QString, Toplam> m;
    // Creates the account's entry if needed and sets its name only while that is still empty, so a
    // later row can neither clear nor change a known name.
    auto ad_koy = [&m](const QString& kod, const QString& ad) {
        Toplam& t = m[kod];
        if (t.ad.isEmpty()) t.ad = ad;
    };
    for (const EkstreSatiri& s : S.ekstre_dokumu) {
        // Pending rows are kept here, unlike in hesap_gruplari: they are booked to the default
        // account and belong in its totals.
        if (!fise_giren(s)) continue;
        const QString kod = s.hesap.isEmpty() ? S.varsayilan_hesap.first : s.hesap;
        QString ad = s.hesap_adi;
        // The row's own name comes first, then the default account's name, then the plan's. A code
        // missing from the plan leaves the name empty.
        if (ad.isEmpty()) ad = kod == S.varsayilan_hesap.first ? S.varsayilan_hesap.second : plan.value(kod);
        // Rounded once per row, and the same whole number goes to both accounts, so total debit
        // equals total credit exactly.
        const qint64 k = kurus(std::abs(s.tutar));
        ad_koy(banka, S.banka_hesabi.second);
        ad_koy(kod, ad);
        // Money in debits the bank and credits the other account; money out is the reverse. Rows
        // of +100 and -30 give the bank debit 100 and credit 30, while their counter accounts get
        // credit 100 and debit 30.
        if (s.tutar >= 0) {
            m[banka].borc += k;
            m[kod].alacak += k;
        } else {
            m[banka].alacak += k;
            m[kod].borc += k;
        }
    }
    QList<HesapOzeti> l;
    for (auto i = m.cbegin(); i != m.cend(); ++i) {
        HesapOzeti h;
        h.kod = i.key();
        h.ad = i->ad;
        h.borc = i->borc / 100.0;
        h.alacak = i->alacak / 100.0;
        l << h;
    }
    return l;
}

// ---- The Özet tab ----

namespace {

// The tree keeps its header and two rows as they are drawn (wrapped ones taller): on a low page
// the notes above it give way, the last first, and come back once the tree keeps its rows with
// them. Followed at every resize and fill.
class OzetYeri : public QObject {
public:
    // The tree is the parent, so this object is deleted with it and the caller keeps no pointer.
    // The notes are only referred to and must live as long as the tree does.
    OzetYeri(QTreeWidget* agac, const QList<QLabel*>& notlar) : QObject(agac), agac_(agac), notlar_(notlar) {
        agac->installEventFilter(this);
        for (QLabel* n : notlar) n->installEventFilter(this);
        connect(agac->model(), &QAbstractItemModel::rowsInserted, this, &OzetYeri::iste);
        connect(agac, &QTreeView::expanded, this, &OzetYeri::iste);
    }
    // Only watches: the event is passed on as usual. Changes of the notes matter too, because a
    // note that shows or rewraps takes height from the tree.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        const auto t = olay->type();
        if (t == QEvent::Resize || t == QEvent::Show || t == QEvent::ShowToParent) iste();
        return QObject::eventFilter(nesne, olay);
    }
    // A note's text was set: it shows unless the tree lacks the room.
    static void yaz(QLabel* not_, const QString& metin) {
        // The mark lives on the label itself, so this static function can respect it without
        // knowing the OzetYeri object. Texts of the two notes should be set through here; a plain
        // show would bring back a note that had given way.
        not_->setText(metin);
        not_->setVisible(!metin.isEmpty() && !not_->property(YER_YOK).toBool());
    }

private:
    // Name of the label property that says a note was hidden for lack of room, as opposed to
    // hidden because it has no text.
    static constexpr char YER_YOK[] = "agaca_yer";
    int gereken() const {
        // The first row's drawn height stands for both rows. It is 0 while the row has not been
        // laid out, and then the font height plus 8 is used.
        int satir = agac_->topLevelItemCount() > 0 ? agac_->visualItemRect(agac_->topLevelItem(0)).height() : 0;
        if (satir <= 0) satir = agac_->fontMetrics().height() + 8;
        // A second row counts when there is another top item or the first one has a child. With
        // rows of 20, a header of 24 and a frame of 1, the need is 2 × 20 + 2 + 24 = 66.
        const bool iki = agac_->topLevelItemCount() > 1 || (agac_->topLevelItemCount() == 1 && agac_->topLevelItem(0)->childCount() > 0);
        int boy = (iki ? 2 : 1) * satir + 2 * agac_->frameWidth();
        if (!agac_->header()->isHidden()) boy += agac_->header()->height() > 0 ? agac_->header()->height() : agac_->header()->sizeHint().height();
        // A visible horizontal scroll bar takes its height from the rows, so it is added to the
        // need.
        if (const QScrollBar* k = agac_->horizontalScrollBar(); k->isVisible()) boy += k->height();
        return boy;
    }
    // Many events in a row lead to one pass: the first queues it, the others find the flag set.
    // Queuing lets the running layout work finish, so uygula measures settled sizes.
    void iste() {
        if (bekliyor_) return;
        bekliyor_ = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before uygula runs, because hiding or showing a note there resizes the tree
            // and that must be able to queue the next pass.
            bekliyor_ = false;
            uygula();
        }, Qt::QueuedConnection);
    }
    void uygula() {
        // A hidden tree has no meaningful height, and an empty one has no rows to protect.
        if (!agac_->isVisible() || agac_->topLevelItemCount() == 0) return;
        const int bosluk = agac_->parentWidget() && agac_->parentWidget()->layout() ? agac_->parentWidget()->layout()->spacing() : 6;
        // Spare height: negative when the tree is too low for its header and rows.
        const int fazla = agac_->height() - gereken();
        if (fazla < 0) {
            // The last note in sight gives way.
            for (auto it = notlar_.crbegin(); it != notlar_.crend(); ++it)
                if ((*it)->isVisible()) {
                    (*it)->setProperty(YER_YOK, true);
                    (*it)->hide();
                    // One note per pass. Hiding it gives the tree more height, the resize queues
                    // another pass, and that one decides whether the next note must go too.
                    return;
                }
            return;
        }
        // The first note given way comes back when the tree keeps its rows beside it.
        for (QLabel* n : notlar_) {
            if (!n->property(YER_YOK).toBool()) continue;
            // Measured at the tree's width, since a hidden label's own size may be out of date.
            // The layout spacing that returns with the note is counted as well.
            const int boy = n->heightForWidth(agac_->width()) + bosluk;
            // The full height of the note must be spare before it returns, otherwise it would be
            // hidden again at once and flicker. With 40 spare, a note of 30 and spacing of 6 comes
            // back and leaves 4. An empty note loses its mark but stays hidden.
            if (n->text().isEmpty() || fazla >= boy) {
                n->setProperty(YER_YOK, false);
                if (!n->text().isEmpty()) n->show();
            }
            return;
        }
    }
    QTreeWidget* agac_;
    QList<QLabel*> notlar_;
    bool bekliyor_ = false;
};

} // namespace

QWidget* EkranSonuc::_ozet_sekmesi_sar() {
    auto* s = new QWidget(sekmeler);
    auto* d = new QVBoxLayout(s);
    d->setContentsMargins(8, 8, 8, 8);
    d->setSpacing(6);
    auto* satir = new QHBoxLayout;
    dugme_yz = new QPushButton(QStringLiteral("Yapay Zekâ İncelemesi"), s);
    dugme_yz->setObjectName(QStringLiteral("kucuk"));
    dugme_yz->setToolTip(QStringLiteral(
        "Eşleşme gruplarını Claude'a gösterir ve GÖZDEN KAÇMIŞ yanlış hesap seçimlerini 'şüpheli eşleşme' olarak listeler. "
        "ÜCRETLİ bir yapay zekâ sorgusudur ve kendiliğinden çalışmaz — ekstre/kural değişmediyse eski sonuç geçerlidir. "
        "Hiçbir dosyaya yazmaz; asıl otorite her koşulda otomatik denetimdir."));
    // Shut until _yz_dugme_durumu has looked at the result and the cost cap.
    dugme_yz->setEnabled(false);
    yz_durum = new QLabel(s);
    yz_durum->setObjectName(QStringLiteral("altbaslik"));
    yz_durum->setWordWrap(true);
    b::daraltilabilir({yz_durum});
    satir->addWidget(dugme_yz);
    satir->addWidget(yz_durum, 1);
    d->addLayout(satir);
    // Takes the member pointer by reference and fills it with a new label. The ignored width keeps
    // a long note from widening the panel, and height-for-width gives its wrapped lines their
    // room. It starts hidden until OzetYeri::yaz gives it a text.
    auto serit = [s](QLabel*& e) {
        e = new QLabel(s);
        e->setObjectName(QStringLiteral("altbaslik"));
        e->setWordWrap(true);
        QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        e->setSizePolicy(p);
        e->hide();
    };
    serit(arsiv_durum);
    serit(tanima_durum);
    d->addWidget(arsiv_durum);
    d->addWidget(tanima_durum);
    agac_ozet = new QTreeWidget(s);
    agac_ozet->setObjectName(QStringLiteral("agacOzet"));
    agac_ozet->setHeaderLabels({QStringLiteral("Özet"), QStringLiteral("Ayrıntı")});
    agac_ozet->setColumnWidth(0, 300);
    agac_ozet->setAlternatingRowColors(true);
    b::kaydirmali_daralt({agac_ozet});
    b::sarili_agac(agac_ozet);
    // The stretch hands spare height to the tree, which is what OzetYeri measures.
    d->addWidget(agac_ozet, 1);
    // On a low panel the tree keeps its header and two rows; the button row and the notes above
    // give way first and scroll, wrapped as they are.
    new OzetYeri(agac_ozet, {arsiv_durum, tanima_durum});
    connect(dugme_yz, &QPushButton::clicked, this, &EkranSonuc::yz_istendi);
    return s;
}

void EkranSonuc::_ozet_sekmesi_kur(const AktarimSonucu& S) {
    // Deletes the old items, so pointers to them must not be kept across a rebuild.
    agac_ozet->clear();
    // 1.
    agac_ozet->addTopLevelItem(oge(
        QStringLiteral("Fişler"),
        QStringLiteral("%1 fiş: %2").arg(QString::number(S.fis_nolar.size()), S.fis_nolar.join(QStringLiteral(", ")))));
    // 2.
    agac_ozet->addTopLevelItem(oge(QStringLiteral("Hareket ve denge"),
                                   QStringLiteral("%1 hareket → %2 satır · borç %3 = alacak %4 · %5")
                                       .arg(QString::number(S.hareket_sayisi), QString::number(S.satir_sayisi),
                                            b::para(S.toplam_borc), b::para(S.toplam_alacak),
                                            S.dengede() ? QStringLiteral("dengede") : QStringLiteral("DENGESİZ"))));
    // What the statement's reader said of its reading, beside the figures it gave.
    if (!S.okuyucu_notlari.isEmpty()) {
        // The first note sits beside the heading and the others become children, so a single note
        // takes one row.
        QTreeWidgetItem* okunus = oge(QStringLiteral("Ekstrenin okunuşu"), S.okuyucu_notlari.first());
        for (qsizetype i = 1; i < S.okuyucu_notlari.size(); ++i) okunus->addChild(oge({}, S.okuyucu_notlari[i]));
        agac_ozet->addTopLevelItem(okunus);
    }
    // 3.
    QTreeWidgetItem* gecici = oge(QStringLiteral("Geçici hesaba düşenler"));
    if (!S.bekleyenler.isEmpty()) {
        qint64 t = 0;
        // Absolute amounts, so in and out do not cancel: +100 and -40 count as 140 here, while a
        // group line below shows the net 60 if both belong to it.
        for (const BekleyenHareket& h : S.bekleyenler) t += kurus(std::abs(h.tutar));
        gecici->setText(1, QStringLiteral("%1 hareket · %2 TL%3 → %4 %5")
                               .arg(QString::number(S.bekleyenler.size()), b::para(t / 100.0),
                                    pay_metni(t / 100.0, S.toplam_borc), S.varsayilan_hesap.first,
                                    S.varsayilan_hesap.second));
        boya(gecici, QColor(b::RENK_UYARI));
        kalin(gecici, 10);
        // Grouped by fingerprint, so a repeated movement takes one line with its count.
        for (const BekleyenGrubu& g : _gruplari_olustur(S.bekleyenler)) {
            QTreeWidgetItem* c = oge({}, QStringLiteral("%1× %2 · %3 TL")
                                             .arg(QString::number(g.adet), g.aciklama, b::para(std::abs(g.toplam))));
            boya(c, QColor(b::RENK_UYARI));
            gecici->addChild(c);
        }
    } else {
        gecici->setText(1, QStringLiteral("yok — tüm hareketler bir karara bağlandı"));
        gecici->setForeground(1, QColor(b::RENK_OK));
    }
    agac_ozet->addTopLevelItem(gecici);
    // 4.
    QTreeWidgetItem* kaynak = oge(QStringLiteral("Uygulanan kurallar/kararlar"),
                                  S.kayittan && S.kural_kullanimi.isEmpty()
                                      ? QStringLiteral("üretim koşusunda hesaplanır — kayıtta yok")
                                      : QStringLiteral("%1 kaynak").arg(S.kural_kullanimi.size()));
    for (const auto& k : S.kural_kullanimi)
        kaynak->addChild(oge({}, kaynak_metni(k)));
    agac_ozet->addTopLevelItem(kaynak);
    // 5.
    QTreeWidgetItem* yz = oge(QStringLiteral("Yapay zekâ incelemesi"));
    // The date and the staleness go in the heading and tooltip, apart from the findings below: a
    // review may have a date and yet no summary.
    if (!S.yz_tarihi.isEmpty()) {
        yz->setText(0, QStringLiteral("Yapay zekâ incelemesi — ") + S.yz_tarihi +
                           (S.yz_bayat ? QStringLiteral(" · BAYAT") : QString()));
        yz->setToolTip(0, QStringLiteral("Son çalıştırma: %1\n%2")
                              .arg(S.yz_tarihi,
                                   S.yz_bayat ? QStringLiteral("Ekstre/kural/öğrenilenler o günden sonra DEĞİŞTİ — bulgular "
                                                               "eski koşuya ait. 'Yapay Zekâ İncelemesi' düğmesiyle "
                                                               "yenileyin.")
                                              : QStringLiteral("Girdiler o günden beri değişmedi — inceleme güncel, yeniden "
                                                               "çalıştırmaya gerek yok (yapay zekâ sorgusu ücretlidir).")));
        if (S.yz_bayat) yz->setForeground(0, QColor(b::RENK_UYARI));
    }
    // Three outcomes: findings, a summary without findings, or neither. Only the first two say
    // that a review gave a result; the last shows the note left behind or how to start one.
    if (!S.yz_ozet.isEmpty() || !S.yz_supheliler.isEmpty()) {
        yz->setText(1, !S.yz_ozet.isEmpty() ? S.yz_ozet : QStringLiteral("%1 şüpheli eşleşme").arg(S.yz_supheliler.size()));
        if (!S.yz_supheliler.isEmpty()) {
            boya(yz, QColor(b::RENK_UYARI));
            kalin(yz);
            for (const auto& s : S.yz_supheliler) {
                QTreeWidgetItem* c = oge({}, QStringLiteral("%1 → %2 — %3").arg(s.aciklama, s.hesap, s.neden));
                boya(c, QColor(b::RENK_UYARI));
                yz->addChild(c);
            }
        } else {
            yz->addChild(oge({}, QStringLiteral("Şüpheli eşleşme bulunamadı — seçilen hesaplar açıklamalarla tutarlı "
                                                "görünüyor.")));
        }
    } else {
        yz->setText(1, !S.yz_notu.isEmpty() ? S.yz_notu
                                            : QStringLiteral("henüz çalıştırılmadı — “Yapay Zekâ İncelemesi” düğmesiyle "
                                                             "başlatın (ücretli yapay zekâ sorgusu)"));
        yz->setForeground(1, QColor(b::RENK_SOLUK));
    }
    agac_ozet->addTopLevelItem(yz);
    // These three read the member sonuc and not S, so sonuc must already hold the same record when
    // the tree is built.
    _yz_dugme_durumu();
    _arsiv_durumu();
    _tanima_durumu();
    // Last, because expanding reaches only items that are already in the tree.
    agac_ozet->expandAll();
}

void EkranSonuc::_yz_dugme_durumu() {
    cekirdek::maliyet::Durum M;
    try {
        // If this throws, M keeps its default values and the button is decided from those and the
        // result.
        M = cekirdek::maliyet::durum();
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the cap then is not known to be reached
    }
    // May be null before there is a result; both functions called below handle that.
    const AktarimSonucu* S = sonuc.get();
    dugme_yz->setEnabled(yz_acik(S, M));
    yz_durum->setText(yz_durum_metni(S, M));
}

void EkranSonuc::_arsiv_durumu() {
    const QString t = sonuc ? arsiv_metni(*sonuc) : QString();
    OzetYeri::yaz(arsiv_durum, t);
    // The object name selects the style: a warning look while movements overlap, the plain one
    // otherwise, also when there is no result.
    const QString stil = sonuc && sonuc->arsiv_cakisma > 0 ? QStringLiteral("uyari") : QStringLiteral("altbaslik");
    // A style sheet does not follow a changed object name by itself, so the label is polished
    // again, but only when the name really changes.
    if (arsiv_durum->objectName() != stil) {
        arsiv_durum->setObjectName(stil);
        b::yeniden_cila(arsiv_durum);
    }
}

void EkranSonuc::_tanima_durumu() {
    const QString t = sonuc ? tanima_metni(*sonuc) : QString();
    OzetYeri::yaz(tanima_durum, t);
}

// ---- The Denetim tab ----

void EkranSonuc::_denetim_kur(const AktarimSonucu& S) {
    agac_denetim->clear();
    const QColor soluk(b::RENK_SOLUK), uyari(b::RENK_UYARI);
    // 1.
    if (S.kayittan && S.denetim.isEmpty()) {
        // A saved result without check rows: the counts kept in the record are shown if there are
        // any, otherwise only how to run the audit.
        QTreeWidgetItem* o = oge(QStringLiteral("Denetim ayrıntısı bulunamadı (rapor dosyası yok)"));
        const Json& k = S.kayit_denetim;
        if (k.is_object() && !k.empty()) {
            const QString tarih = metin(k, "tarih");
            o->setText(1, QStringLiteral("Son koşunun sonucu: %1 hata · %2 uyarı · %3.  27 kontrolü yeniden koşmak için "
                                         "'Fişi Yeniden Denetle' — dosyaya dokunmaz, ekstreyi sıfırdan okur.")
                              .arg(kayit_sayisi(k, "hata"), kayit_sayisi(k, "uyari"),
                                   tarih.isEmpty() ? QStringLiteral("tarih yok") : tarih));
        } else {
            o->setText(1, QStringLiteral("Bu hesabın denetim kaydı yok. 'Fişi Yeniden Denetle' 27 kontrolü koşar — dosyaya "
                                         "dokunmaz, ekstreyi sıfırdan okur."));
        }
        o->setForeground(1, soluk);
        agac_denetim->addTopLevelItem(o);
        // Stops here, so neither the summary nor the findings are built for such a record.
        return;
    }
    // 2.
    if (S.kayittan) {
        const QString zaman = S.kayit_rapor_zamani.isEmpty() ? QStringLiteral("tarihsiz") : S.kayit_rapor_zamani;
        QTreeWidgetItem* o = oge(QStringLiteral("📄  DENETİM RAPORUNDAN"),
                                 QStringLiteral("%1 tarihli kayıt — tazelemek için 'Fişi Yeniden Denetle'").arg(zaman));
        kalin(o, 10);
        o->setForeground(1, soluk);
        o->setToolTip(1, QStringLiteral("Bu bir KAYITTIR, taze denetim değil. 'Fişi Yeniden Denetle' dosyaya dokunmaz, "
                                        "ekstreyi sıfırdan okur."));
        agac_denetim->addTopLevelItem(o);
        if (S.kayit_rapor_ayrisik()) {
            // The report's own counts are taken again from its rows, so both pairs of figures can
            // be set side by side.
            int hata = 0, uy = 0;
            for (const auto& d : S.denetim) {
                if (d.durum == QLatin1String("HATA")) ++hata;
                else if (d.durum == QLatin1String("UYARI")) ++uy;
            }
            const Json& k = S.kayit_denetim;
            const QString tarih = metin(k, "tarih");
            QTreeWidgetItem* a = oge(
                QStringLiteral("⚠  Rapor kayıtla AYRIŞIYOR"),
                QStringLiteral("Kayıt (%1): %2 hata · %3 uyarı — rapor (%4): %5 hata · %6 uyarı. Rapor başka bir koşudan "
                               "kalmış olabilir; kesin sonuç için 'Fişi Yeniden Denetle'.")
                    .arg(tarih.isEmpty() ? QStringLiteral("tarih yok") : tarih, kayit_sayisi(k, "hata"),
                         kayit_sayisi(k, "uyari"), zaman, QString::number(hata), QString::number(uy)));
            kalin(a);
            boya(a, uyari);
            agac_denetim->addTopLevelItem(a);
        }
    }
    // 3.
    _denetim_ozeti_kur(S);
    // 4.
    if (!S.gozden_gecirme.isEmpty()) _gozden_gecirme_kur(S);
    // 5.
    auto kontrol = [](const cekirdek::banka_akis::DenetimSatiri& d, bool kalin_) {
        // Makes one check row with its detail lines as children, but does not add it to the tree:
        // the caller decides where it goes. A status without a colour entry keeps the tree's
        // normal colour.
        QTreeWidgetItem* o = oge(b::DURUM_ROZETI.value(d.durum) + QStringLiteral("  ") + d.ad, d.ozet);
        if (b::DURUM_RENGI.contains(d.durum)) boya(o, b::DURUM_RENGI.value(d.durum));
        if (kalin_) kalin(o);
        for (const QString& s : d.satirlar) o->addChild(oge({}, s));
        return o;
    };
    // Clean checks wait here without a parent until addChildren hands them over below. A return
    // put in between would leak them.
    QList<QTreeWidgetItem*> temiz;
    for (const auto& d : S.denetim) {
        if (d.durum == QLatin1String("OK")) {
            temiz << kontrol(d, false);
            continue;
        }
        QTreeWidgetItem* o = kontrol(d, true);
        agac_denetim->addTopLevelItem(o);
        // Must follow addTopLevelItem, as an item's expanded state can be set only once it is in a
        // tree. Errors open by themselves; other statuses stay closed.
        o->setExpanded(d.durum == QLatin1String("HATA"));
    }
    // 6.
    if (!temiz.isEmpty()) {
        QTreeWidgetItem* g = oge(QStringLiteral("✔  KONTROL AYRINTISI"),
                                 QStringLiteral("%1 kontrol temiz — listeyi görmek için açın").arg(temiz.size()));
        kalin(g);
        g->setForeground(0, QColor(b::RENK_OK));
        g->setForeground(1, soluk);
        g->addChildren(temiz);
        agac_denetim->addTopLevelItem(g);
        g->setExpanded(false);
    }
}

void EkranSonuc::_denetim_ozeti_kur(const AktarimSonucu& S) {
    int giren = 0, girmeyen = 0;
    // The condition picks which of the two counters goes up, so together they make up the number
    // of statement rows.
    for (const EkstreSatiri& s : S.ekstre_dokumu) (fise_giren(s) ? giren : girmeyen)++;
    // Without statement rows nothing can be counted, and the stored movement count is used.
    const int hareket = S.ekstre_dokumu.isEmpty() ? S.hareket_sayisi : giren;
    int hata = 0, uy = 0;
    for (const auto& d : S.denetim) {
        if (d.durum == QLatin1String("HATA")) ++hata;
        else if (d.durum == QLatin1String("UYARI")) ++uy;
    }
    // A voucher out of balance never reads as balanced here.
    const bool dengede = std::abs(S.toplam_borc - S.toplam_alacak) < 0.005;
    // Balanced means a difference below half a hundredth: 1000.00 against 1000.004 passes, 1000.00
    // against 1000.01 shows both sums with the ≠ sign.
    const QString denge = dengede ? QStringLiteral("borç = alacak %1 TL").arg(b::para(S.toplam_borc))
                                  : QStringLiteral("borç %1 ≠ alacak %2 TL").arg(b::para(S.toplam_borc),
                                                                                  b::para(S.toplam_alacak));
    QTreeWidgetItem* bas = oge(
        QStringLiteral("📊  İŞLENEN KAYITLAR"),
        QStringLiteral("%1 hareket · %2 fiş · %3%4 · denetim: %5")
            .arg(QString::number(hareket), QString::number(S.fis_nolar.size()), denge,
                 girmeyen ? QStringLiteral(" · %1 hareket fişe girmedi (karşı bankada / 0,00)").arg(girmeyen) : QString(),
                 hata || uy ? QStringLiteral("%1 hata · %2 uyarı").arg(QString::number(hata), QString::number(uy))
                            : QStringLiteral("%1 kontrol temiz").arg(S.denetim.size())));
    kalin(bas, 10);
    // An unbalanced voucher turns this red even when no check reported an error.
    if (hata || !dengede) bas->setForeground(1, QColor(b::RENK_HATA));
    agac_denetim->addTopLevelItem(bas);
    // The account groups and pending rows come from the statement rows, so without those only the
    // heading remains.
    if (S.ekstre_dokumu.isEmpty()) return;
    for (const HesapGrubu& g : hesap_gruplari(S)) {
        QTreeWidgetItem* o = oge(QStringLiteral("%1  %2").arg(g.kod, g.ad),
                                 QStringLiteral("%1 hareket · %2 TL").arg(QString::number(g.satirlar.size()),
                                                                          cikis_giris(g.cikis, g.giris)));
        o->setToolTip(0, QString(g.kod + u' ' + g.ad).trimmed());
        // At most 200 rows per account keep the tree quick to build. An account with 350 movements
        // lists 200 and ends with a line for the other 150.
        const int n = int(std::min<qsizetype>(g.satirlar.size(), 200));
        for (int i = 0; i < n; ++i) {
            const EkstreSatiri& s = S.ekstre_dokumu[g.satirlar[i]];
            QTreeWidgetItem* c = oge({}, hareket_satiri(s.tarih, s.tutar, s.aciklama));
            c->setToolTip(1, s.aciklama);
            o->addChild(c);
        }
        if (g.satirlar.size() > 200)
            o->addChild(oge({}, QStringLiteral("… %1 hareket daha — Ekstre sekmesinde").arg(g.satirlar.size() - 200)));
        bas->addChild(o);
    }
    // After the children and after bas was added to the tree, which expanding needs.
    bas->setExpanded(true);
    // The pending rows.
    QList<int> bekleyen;
    double giris = 0, cikis = 0;
    for (int i = 0; i < S.ekstre_dokumu.size(); ++i) {
        const EkstreSatiri& s = S.ekstre_dokumu[i];
        // The exact counterpart of the test in hesap_gruplari, so a voucher row falls either in an
        // account group or in this list, never in both.
        if (!fise_giren(s) || !s.bekleyen) continue;
        bekleyen << i;
        if (s.tutar >= 0) giris += s.tutar;
        else cikis -= s.tutar;
    }
    if (bekleyen.isEmpty()) return;
    QTreeWidgetItem* b_ = oge(
        QStringLiteral("⚠  HİÇBİR HESABA ATILMAYANLAR"),
        QStringLiteral("%1 hareket · %2 TL — %3 hesabına düşer; harekete tıklayınca Ekstre'de '—' olanlar açılır")
            .arg(QString::number(bekleyen.size()), cikis_giris(cikis, giris),
                 S.varsayilan_hesap.first.isEmpty() ? QStringLiteral("geçici") : S.varsayilan_hesap.first));
    kalin(b_);
    boya(b_, QColor(b::RENK_UYARI));
    // At most 300 rows are listed; the count in the heading covers the whole list.
    for (int i = 0; i < bekleyen.size() && i < 300; ++i) {
        const EkstreSatiri& s = S.ekstre_dokumu[bekleyen[i]];
        // The target sends a click on the row to the Ekstre tab with its pending filter. The
        // heading has no target, so clicking that opens or closes it.
        QTreeWidgetItem* c = oge({}, hareket_satiri(s.tarih, s.tutar, s.aciklama), QStringLiteral("ekstre_bekleyen"));
        c->setToolTip(1, s.aciklama);
        b_->addChild(c);
    }
    agac_denetim->addTopLevelItem(b_);
    b_->setExpanded(false);
}

void EkranSonuc::_gozden_gecirme_kur(const AktarimSonucu& S) {
    // Only warnings are counted; they decide the heading's text, its colour and whether the group
    // starts open.
    int uy = 0;
    for (const auto& g : S.gozden_gecirme)
        if (g.seviye == QLatin1String("UYARI")) ++uy;
    QTreeWidgetItem* grup = oge(QStringLiteral("🔎  GÖZDEN GEÇİRME"),
                                uy ? QStringLiteral("%1 bulgu — dosyayı geçersiz saymaz, 'bak buna' der; satıra tıklayınca "
                                                    "ilgili yere gider")
                                         .arg(uy)
                                   : QStringLiteral("dikkat çeken bir şey yok"));
    kalin(grup, 10);
    if (uy) grup->setForeground(0, QColor(b::RENK_UYARI));
    for (const auto& g : S.gozden_gecirme) {
        const bool u = g.seviye == QLatin1String("UYARI"), ok = g.seviye == QLatin1String("OK");
        // A level other than UYARI or OK is shown as plain information. The threshold note is cut
        // from the visible text, while the tooltip keeps the whole sentence.
        QTreeWidgetItem* o = oge({}, (u ? QStringLiteral("•") : ok ? QStringLiteral("✔") : QStringLiteral("ℹ")) + u' ' +
                                         esik_notsuz(g.metin),
                                 g.hedef);
        o->setForeground(1, QColor(u ? b::RENK_UYARI : ok ? b::RENK_OK : b::RENK_SOLUK));
        o->setToolTip(1, g.metin);
        // No more than ten detail lines per finding. They carry no target, so the jump works from
        // the finding's own row.
        for (int i = 0; i < g.satirlar.size() && i < 10; ++i) o->addChild(oge({}, g.satirlar[i]));
        grup->addChild(o);
    }
    QString yz;
    // Suspicious matches come before the date: with findings their number is shown, with only a
    // date the review counts as clean, and with neither it has not been run.
    if (!S.yz_supheliler.isEmpty()) yz = QStringLiteral("%1 not — ayrıntı Özet sekmesinde").arg(S.yz_supheliler.size());
    else if (!S.yz_tarihi.isEmpty()) yz = QStringLiteral("temiz (%1) — ayrıntı Özet sekmesinde").arg(S.yz_tarihi);
    else
        yz = QStringLiteral("henüz çalıştırılmadı — Özet sekmesindeki 'Yapay Zekâ İncelemesi' düğmesiyle (ücretli yapay "
                            "zekâ sorgusu)");
    // Always present, even after a clean review, and a click leads to the Özet tab where the
    // details are.
    QTreeWidgetItem* son = oge({}, QStringLiteral("Yapay zekâ taraması: ") + yz, QStringLiteral("ozet"));
    son->setForeground(1, S.yz_supheliler.isEmpty() ? QColor(b::RENK_SOLUK) : QColor(b::RENK_UYARI));
    grup->addChild(son);
    agac_denetim->addTopLevelItem(grup);
    // Open only when there is a warning to look at; set after the group joined the tree.
    grup->setExpanded(uy > 0);
}

void EkranSonuc::_denetim_tiklandi(QTreeWidgetItem* o, int sutun) {
    if (!o) return;
    // The clicked column's target is tried first, then the first column's. oge sets both alike, so
    // the second try matters for items that were given one only there.
    QString hedef = o->data(sutun, Qt::UserRole).toString();
    if (hedef.isEmpty()) hedef = o->data(0, Qt::UserRole).toString();
    // A known target opens its tab, with the filter where one applies. A row without one opens or
    // closes if it has children, and a plain leaf does nothing. A new target string given to oge
    // needs its own branch here.
    if (hedef == QLatin1String("ozet")) _sekmeye_git(QStringLiteral("Özet"));
    else if (hedef == QLatin1String("ekstre_bekleyen")) _sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("bekleyen"));
    else if (hedef == QLatin1String("ekstre")) _sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("tumu"));
    else if (o->childCount() > 0) o->setExpanded(!o->isExpanded());
}

} // namespace arayuz::ekran_sonuc
