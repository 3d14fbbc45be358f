// Themes: one INI file in the shared data folder's skins folder restyles the start menu, the
// greeting, the question boxes, the seat labels' colours and the table colour.
#include "app/Umain.h"

#include "base/TIniFile.h"
#include "app/UextensionsPref.h"
#include "game/Uextensions.h"
#include "game/UextensionsTheme.h"
#include "app/Uinterface.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

#include <optional>

namespace Umain {

// Filled from index 1 by the loop at the end of skin_me, bob[i] holding the picture that
// Skin_Textures_Infos[i] names. An entry stays a null image when its file can't be read.
Arr<QImage, 1, 10> bob;
// Last entry in use of Skin_Icones_Infos. It is incremented before each use, so the first entry is
// 1. The same number goes into the control's "Tag" property, which ties the control to its entry.
std::uint8_t moncompteur = 0;
Arr<Ticoneinfo, 1, 20> Skin_Icones_Infos;

// Turns a theme's keyword and offset into a coordinate. The keyword picks the edge or middle that
// the offset is added to, so an offset from the far side is negative: "droite" with -120 in a
// width of 1000 gives 880, "centre" gives 380.
int alignement(bool vertical, const QString &mot, int decalage, int largeur, int hauteur)
{
    // Zero stands for the main window's client size. The callers here all pass zeros, so positions
    // follow the window's size at the time of the call.
    if (largeur == 0 && main)
        largeur = main->ClientWidth();
    if (hauteur == 0 && main)
        hauteur = main->ClientHeight();
    if (!vertical) {
        if (mot == QLatin1String("droite"))
            return decalage + largeur;
        if (mot == QLatin1String("centre"))
            return decalage + largeur / 2;
    } else {
        if (mot == QLatin1String("bas"))
            return decalage + hauteur;
        if (mot == QLatin1String("centre"))
            return decalage + hauteur / 2;
    }
    // Any other word, such as "relatif" or "gauche", leaves the offset as the coordinate itself.
    return decalage;
}

QColor cc(const QString &texte, const QColor &defaut)
{
    if (texte.isEmpty())
        return defaut;
    bool ok = false;
    // Hexadecimal without any "$", unlike lisEntier: "FF" gives 255. Text that isn't hexadecimal
    // or exceeds 32 bits clears ok, and the default is used.
    const uint v = texte.trimmed().toUInt(&ok, 16);
    return ok ? Uextensions::VersQColor(std::int32_t(v)) : defaut;
}

namespace {

int lisEntier(const TIniFile &ini, const QString &s, const QString &k, int defaut)
{
    // Decimal, or hexadecimal with "$"; anything else gives the default.
    return ini.ReadInteger(s, k, defaut);
}

QString imageTheme(const QString &nom)
{
    return Uextensions::CheminPartage(Uextensions::Chemin_Skin + nom);
}

// Applies one picture section of the theme to a start menu image. A section without an "image" key
// changes nothing and takes no entry in Skin_Icones_Infos.
void skin_it_now(const TIniFile &ini, TImage *image, const QString &section)
{
    const QString fichier = ini.ReadString(section, QStringLiteral("image"), QString());
    if (fichier.isEmpty() || !image)
        return;
    // The array ends at 20 and the counter is incremented next, so 19 is the last value that may
    // pass.
    if (moncompteur >= 20)
        return;
    ++moncompteur;
    Ticoneinfo &e = Skin_Icones_Infos[moncompteur];
    // Size and position default to the control's present ones, so a section may give only what it
    // changes.
    e.xsize = lisEntier(ini, section, QStringLiteral("xsize"), image->width());
    e.ysize = lisEntier(ini, section, QStringLiteral("ysize"), image->height());
    e.transparent = ini.ReadString(section, QStringLiteral("transparent"), QStringLiteral("false")) == QLatin1String("true");
    e.xalign = ini.ReadString(section, QStringLiteral("xalign"), QStringLiteral("relatif"));
    e.yalign = ini.ReadString(section, QStringLiteral("yalign"), QStringLiteral("relatif"));
    e.xpos = lisEntier(ini, section, QStringLiteral("xpos"), image->x());
    e.ypos = lisEntier(ini, section, QStringLiteral("ypos"), image->y());
    // The top of a picture follows the horizontal keywords, as the theme files were written for.
    image->move(alignement(false, e.xalign, e.xpos, 0, 0), alignement(false, e.yalign, e.ypos, 0, 0));
    const QString chemin = imageTheme(fichier);
    QImage img(chemin);
    // By now the control has already been moved; with an unreadable file it still keeps its former
    // picture and size.
    if (img.isNull()) {
        Uextensions::AddDebug(QStringLiteral("Theme : image illisible ") + fichier);
    } else {
        // The loop below reads each pixel as one 32-bit QRgb and writes its alpha, which needs
        // this format.
        img = img.convertToFormat(QImage::Format_ARGB32);
        // Pure black becomes fully transparent: 0xFF000000 turns into 0, while 0xFF010000 stays
        // opaque. This comes before the smooth scaling, which blends neighbouring pixels and would
        // leave near-blacks that the exact test misses.
        if (e.transparent)
            for (int y = 0; y < img.height(); ++y) {
                auto *l = reinterpret_cast<QRgb *>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if ((l[x] & 0xFFFFFFu) == 0)
                        l[x] = 0;
            }
        image->resize(e.xsize, e.ysize);
        image->setImage(img.scaled(e.xsize, e.ysize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (!(e.xalign == QLatin1String("relatif") && e.yalign == QLatin1String("relatif"))) {
        image->setProperty("Tag", int(moncompteur));
        // Told apart from the fixed controls' tag 1: a maximised window places it again.
        image->setProperty("TagTheme", true);
    }
}

// Themes one label: a negative entree means main->mess, otherwise an index into TAbLabels. It uses
// main unchecked, so the caller must have tested it, as skin_me does.
void label_it_now(const TIniFile &ini, int entree, const QString &section)
{
    QLabel *l = entree < 0 ? main->mess : TAbLabels[entree];
    if (!l)
        return;
    // These two labels keep their present text when the theme gives none; the other menu labels
    // become empty.
    const bool fixe = section == QLatin1String("Options_label") || section == QLatin1String("Quitter_label");
    if (entree >= 0)
        l->setText(ini.ReadString(section, QStringLiteral("texte"), fixe ? l->text() : QString()));
    // Only recorded as a property; nothing is shown or hidden here.
    l->setProperty("visibleTheme", ini.ReadString(section, QStringLiteral("visible"), QStringLiteral("true")) == QLatin1String("true"));
    if (moncompteur >= 20)
        return;
    ++moncompteur;
    // An explicit xpos takes the greeting out of its top-aligned mode, so that the horizontal
    // placement below applies to it as well.
    if (entree < 0 && !ini.ReadString(section, QStringLiteral("xpos"), QString()).isEmpty())
        l->setProperty("aligneEnHaut", false);
    Ticoneinfo &e = Skin_Icones_Infos[moncompteur];
    e.xalign = ini.ReadString(section, QStringLiteral("xalign"), QStringLiteral("gauche"));
    e.yalign = ini.ReadString(section, QStringLiteral("yalign"), QStringLiteral("gauche"));
    e.xpos = lisEntier(ini, section, QStringLiteral("xpos"), l->x());
    e.ypos = lisEntier(ini, section, QStringLiteral("ypos"), l->y());

    QFont f = l->font();
    f.setFamily(ini.ReadString(section, QStringLiteral("police"), f.family()));
    // pointSize() is -1 for a font sized in pixels, hence the test before setting it.
    const int taille = lisEntier(ini, section, QStringLiteral("taille"), f.pointSize());
    if (taille > 0)
        f.setPointSize(taille);
    l->setFont(f);
    QPalette pal = l->palette();
    const QColor actuelle = pal.color(QPalette::WindowText);
    // Read as an integer, decimal or with "$", whereas the [box] and [tapis] colours go through cc
    // as bare hexadecimal.
    const int couleur = lisEntier(ini, section, QStringLiteral("couleur"), Uextensions::DeQColor(actuelle));
    // A colour in a style sheet would win over the palette set just below, so the sheet is
    // removed.
    l->setStyleSheet(QString());
    pal.setColor(QPalette::WindowText, Uextensions::VersQColor(couleur));
    l->setPalette(pal);
    if (l->property("aligneEnHaut").toBool()) {
        l->move(l->x(), alignement(true, e.yalign, e.ypos, 0, 0));
    } else {
        l->adjustSize();
        l->move(alignement(false, e.xalign, e.xpos, 0, 0), alignement(true, e.yalign, e.ypos, 0, 0));
    }
    l->raise();
    // Both keywords default to "gauche", so a label is tagged unless the theme writes "relatif"
    // for both axes. Pictures default to "relatif" and are tagged only on request.
    if (!(e.xalign == QLatin1String("relatif") && e.yalign == QLatin1String("relatif"))) {
        l->setProperty("Tag", int(moncompteur));
        l->setProperty("TagTheme", true);
    }
}

void box_it_now(const TIniFile &ini, QGroupBox *b)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, cc(ini.ReadString(QStringLiteral("box"), QStringLiteral("couleur"), QString()),
                                      pal.color(QPalette::Window)));
    const QColor texte = cc(ini.ReadString(QStringLiteral("box"), QStringLiteral("couleur_texte"), QString()),
                            pal.color(QPalette::WindowText));
    pal.setColor(QPalette::WindowText, texte);
    // Buttons inside the box can inherit this colour; CouleursDeFace gives a control the
    // application's own back.
    pal.setColor(QPalette::ButtonText, texte);
    b->setPalette(pal);
}

QColor couleurTapis(const TIniFile &ini, const QString &cle, const QColor &defaut)
{
    return cc(ini.ReadString(QStringLiteral("tapis"), cle, QString()), defaut);
}

} // namespace

// Sets the application's text colours explicitly on the control, in all three colour groups, so
// that it no longer inherits these roles from a recoloured parent.
void CouleursDeFace(QWidget *controle)
{
    const QPalette app = QApplication::palette();
    QPalette p = controle->palette();
    for (QPalette::ColorGroup gr : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole r : {QPalette::ButtonText, QPalette::Text})
            p.setColor(gr, r, app.color(gr, r));
    controle->setPalette(p);
}

void skin_me()
{
    Tmain *m = main;
    if (!m)
        return;
    using namespace Uextensions;
    const QString theme = CheminPartage(TheSkin);
    // A theme whose numbers do not fit the table counts as a damaged file: none of it applies.
    std::optional<TIniFile> fichier;
    if (UseSkin && !theme.isEmpty() && QFileInfo(theme).isFile()) {
        fichier.emplace(theme);
        // Gives the offending value, or an empty string if all fit. Resetting the optional then
        // sends control to the texture.bmp branch, as if there were no theme.
        const QString hors = ThemeHorsLimites(*fichier);
        if (!hors.isEmpty()) {
            AddDebug(QStringLiteral("Theme : valeur hors limites ") + hors + QStringLiteral(" dans ") + theme);
            fichier.reset();
        }
    }
    if (fichier) {
        const TIniFile &ini = *fichier;
        // Restarting at zero lets a repeated call refill the entries from 1. One pass uses at most
        // 17 of the 20: eight pictures, the greeting and eight labels.
        moncompteur = 0;
        const char *images[8] = {"3joueurs", "4joueurs", "5joueurs", "Internet", "Local", "Tournois", "Options", "Quitter"};
        // Matched by position with images: "3joueurs" goes to entry 4, "Quitter" to entry 1.
        const int entrees[8] = {4, 5, 3, 6, 7, 8, 2, 1};
        for (int k = 0; k < 8; ++k)
            skin_it_now(ini, TAbImages[entrees[k]], QLatin1String(images[k]));
        label_it_now(ini, -1, QStringLiteral("bienvenue"));
        for (int k = 0; k < 8; ++k)
            label_it_now(ini, entrees[k], QLatin1String(images[k]) + QStringLiteral("_label"));
        for (QGroupBox *b : {m->contrat, m->Gspectateur, m->Gpoignee, m->Gchien, m->misere, m->poignee, m->appel})
            box_it_now(ini, b);
        // Each colour is its own default, so a key the theme lacks leaves the current colour in
        // place.
        clPreneur = couleurTapis(ini, QStringLiteral("preneur"), clPreneur);
        clAppele = couleurTapis(ini, QStringLiteral("appelé"), clAppele);
        clNormal = couleurTapis(ini, QStringLiteral("normal"), clNormal);
        clPrise = couleurTapis(ini, QStringLiteral("prise"), clPrise);
        clContrat = couleurTapis(ini, QStringLiteral("contrat"), clContrat);
        // Must follow the reading of clNormal, which these two labels take as their text colour.
        for (QLabel *l : {m->DeclarePoignee, m->CoulAppelee}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, clNormal);
            l->setPalette(p);
        }
        m->Color = cc(ini.ReadString(QStringLiteral("fond"), QStringLiteral("couleur"), QString()), m->Color);
    } else if (QFileInfo(Umain::pgdatapath + QStringLiteral("texture.bmp")).isFile()) {
        NbSkins = 1;
        Ttextureinfo &t = Skin_Textures_Infos[1];
        t = {};
        t.image = Umain::pgdatapath + QStringLiteral("texture.bmp");
        t.fill = true;
    }
    // Bounded by 10 as well as NbSkins, since bob has no further entry.
    for (int i = 1; i <= NbSkins && i <= 10; ++i) {
        Ttextureinfo &t = Skin_Textures_Infos[i];
        bob[i] = QImage(t.image);
        if (bob[i].isNull())
            AddDebug(QStringLiteral("Theme : texture illisible ") + t.image);
        // A null image measures 0 by 0, so an unreadable texture is recorded with a zero size.
        t.xsize = bob[i].width();
        t.ysize = bob[i].height();
    }
    IsHelper = false;
    IsProfFFT = false;
    m->tapis->update();
}

} // namespace Umain
