// Gadgets: their look. Colours and fonts become one CSS provider per look,
// shared by the gadgets that have it; labels take theirs as Pango attributes.
#include <algorithm>
#include <cmath>

#include "gui/gui_internal.h"

namespace gui {

namespace {
// Owned copy set by gadget_set_font(GUI_ALL, ...); null means no default.
PangoFontDescription* default_font = nullptr;

// Colours hold red in the low byte and blue in the third, as color_rgb packs them. For example,
// 0x0000ff gives #ff0000; bits above 24 are ignored.
std::string css_color(int c) {
  char buf[16];
  g_snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
  return buf;
}

// Swaps old_p for p on the widget, then recursively on its children, internal ones included
// (forall). The walk skips children tagged as another gadget's, so a container's look does not
// overwrite the look of gadgets nested inside it.
void add_provider_tree(GtkWidget* w, GtkStyleProvider* old_p, GtkStyleProvider* p, int g) {
  GtkStyleContext* sc = gtk_widget_get_style_context(w);
  if (old_p) gtk_style_context_remove_provider(sc, old_p);
  if (p) gtk_style_context_add_provider(sc, p, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  if (!GTK_IS_CONTAINER(w)) return;
  struct ctx { GtkStyleProvider* o; GtkStyleProvider* p; int g; } c{old_p, p, g};
  gtk_container_forall(
      GTK_CONTAINER(w),
      [](GtkWidget* child, gpointer d) {
        auto* c = static_cast<ctx*>(d);
        // The tag is stored as the gadget number plus 1, so an untagged child (0) reads as -1 and
        // is walked.
        int owner = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(child), "vx-gadget")) - 1;
        if (owner >= 0 && owner != c->g) return;  // another gadget keeps its own look
        add_provider_tree(child, c->o, c->p, c->g);
      },
      &c);
}

// Gives the CSS node that colours target for each kind; unlisted kinds fall back to label. The
// column list selector leaves selected rows in the theme's colours.
const char* color_selector(int kind) {
  switch (kind) {
    case GADGET_ENTRY: return "entry";
    case GADGET_SPIN: return "entry";
    case GADGET_TEXT_VIEW: return "textview text";
    case GADGET_COLUMN_LIST: return "treeview.view:not(:selected)";
    case GADGET_BUTTON:
    case GADGET_IMAGE_BUTTON: return "button";
    case GADGET_CONTAINER:
    case GADGET_FRAME: return "frame";
    case GADGET_COMBO_BOX: return "combobox button, combobox entry";
    case GADGET_CANVAS: return "*";
    default: return "label";
  }
}

// Size goes from Pango units to whole points by integer division, e.g. 10752 / 1024 = 10. Weight
// and style are always written, so they override the theme; any non-normal style, oblique
// included, becomes italic.
std::string font_css(const PangoFontDescription* f) {
  std::string css;
  const char* family = pango_font_description_get_family(f);
  if (family) css += std::string("font-family: \"") + family + "\";";
  int size = pango_font_description_get_size(f);
  if (size > 0) css += "font-size: " + std::to_string(size / PANGO_SCALE) + "pt;";
  css += pango_font_description_get_weight(f) >= PANGO_WEIGHT_BOLD ? "font-weight: bold;"
                                                                     : "font-weight: normal;";
  css += pango_font_description_get_style(f) != PANGO_STYLE_NORMAL ? "font-style: italic;"
                                                                    : "font-style: normal;";
  return css;
}

// Labels take their font (and a hyperlink its colour) as Pango attributes:
// unlike a style change, these count at once when the label is measured.
void set_label_look(GtkWidget* label, const PangoFontDescription* font, int color) {
  // With neither a font nor a colour, the label's attributes are cleared.
  if (color < 0 && !font) {
    gtk_label_set_attributes(GTK_LABEL(label), nullptr);
    return;
  }
  PangoAttrList* list = pango_attr_list_new();
  if (font) pango_attr_list_insert(list, pango_attr_font_desc_new(font));
  // Multiplying each 8-bit channel by 257 maps 0..255 onto Pango's 0..65535, e.g. 255 * 257 =
  // 65535.
  if (color >= 0)
    pango_attr_list_insert(list, pango_attr_foreground_new(guint16((color & 0xff) * 257),
                                                           guint16(((color >> 8) & 0xff) * 257),
                                                           guint16(((color >> 16) & 0xff) * 257)));
  gtk_label_set_attributes(GTK_LABEL(label), list);
  // gtk_label_set_attributes takes its own reference, so this one is released.
  pango_attr_list_unref(list);
}

}  // namespace

const PangoFontDescription* default_gadget_font() { return default_font; }

void set_label_color(gadget_rec& r, int color) { set_label_look(r.label, r.font, color); }

// Same byte order as css_color; alpha is always opaque.
GdkRGBA rgba_of(int c) {
  return GdkRGBA{(c & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, ((c >> 16) & 0xff) / 255.0, 1.0};
}

void apply_style(gadget_rec& r) {
  std::string css;
  // The font applies to every node under the gadget (the * selector).
  if (r.font) css += std::string("* {") + font_css(r.font) + "}\n";
  std::string colors;
  auto fg = r.colors.find(COLOR_TEXT);
  auto bg = r.colors.find(COLOR_BACKGROUND);
  // A hyperlink's text colour stays out of the CSS; it goes on its label as a Pango attribute
  // below.
  if (r.kind != GADGET_HYPERLINK && fg != r.colors.end()) colors += "color: " + css_color(fg->second) + ";";
  if (bg != r.colors.end())
    colors += "background-color: " + css_color(bg->second) + "; background-image: none;";
  if (!colors.empty()) css += std::string(color_selector(r.kind)) + " {" + colors + "}\n";
  GtkCssProvider* old = r.css;
  GtkCssProvider* p = nullptr;
  if (!css.empty()) {
    // Gadgets of one look share one provider (a window holds hundreds).
    static std::map<std::string, GtkCssProvider*> providers;
    // Keyed by the CSS text, so gadgets with equal looks get the same string and one provider. The
    // map keeps one reference per entry for the program's life, and each gadget holds another in
    // r.css.
    GtkCssProvider*& shared = providers[css];
    if (!shared) {
      shared = gtk_css_provider_new();
      gtk_css_provider_load_from_data(shared, css.c_str(), -1, nullptr);
    }
    p = GTK_CSS_PROVIDER(g_object_ref(shared));
  }

  // The old provider is removed from the tree before its reference is dropped. r.n keeps the walk
  // off nested gadgets.
  add_provider_tree(r.outer, GTK_STYLE_PROVIDER(old), GTK_STYLE_PROVIDER(p), r.n);
  if (old) g_object_unref(old);
  r.css = p;
  // -1 when no text colour is set, which leaves only the font, or clears the attributes.
  if (r.kind == GADGET_HYPERLINK) set_label_color(r, fg == r.colors.end() ? -1 : fg->second);
  if (r.kind == GADGET_LABEL) set_label_look(r.widget, r.font, -1);
  touch();
}

}  // namespace gui

using namespace gui;

// Each channel is masked to 8 bits: color_rgb(255, 128, 0) = 0x0080ff = 33023.
int color_rgb(int red, int green, int blue) {
  return (red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16);
}

void gadget_set_color(int g, int target, int color) {
  gadget_rec* r = find_gadget(g);
  // Targets outside COLOR_TEXT..COLOR_GRID are ignored. COLOR_GRID is stored, but apply_style
  // reads only text and background.
  if (!r || target < COLOR_TEXT || target > COLOR_GRID) return;
  auto it = r->colors.find(target);
  // A negative colour removes the entry. Removing an absent entry, or setting the value already
  // held, returns without restyling.
  if (color < 0) {
    if (it == r->colors.end()) return;
    r->colors.erase(it);
  } else {
    if (it != r->colors.end() && it->second == color) return;
    r->colors[target] = color;
  }
  apply_style(*r);
}

int gadget_get_color(int g, int target) {
  gadget_rec* r = find_gadget(g);
  if (!r) return -1;
  auto it = r->colors.find(target);
  // -1 both for an unknown gadget and for an unset target.
  return it == r->colors.end() ? -1 : it->second;
}

void gadget_set_item_color(int g, int item, int target, int color, int column) {
  // Only column lists take item colours; other kinds are ignored.
  gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST);
  if (r) list_set_item_color(*r, item, target, color, column);
}

void gadget_set_item_color_all_columns(int g, int item, int target, int color) {
  gadget_set_item_color(g, item, target, color, -1);
}

int gadget_get_item_color(int g, int item, int target, int column) {
  gadget_rec* r = find_gadget_kind(g, GADGET_COLUMN_LIST);
  return r ? list_get_item_color(*r, item, target, column) : -1;
}

void gadget_set_font(int g, PangoFontDescription* font) {
  // GUI_ALL replaces only the stored default; gadgets already made keep their font.
  if (g == GUI_ALL) {
    if (default_font) pango_font_description_free(default_font);
    // A copy is stored; the caller keeps ownership of font.
    default_font = font ? pango_font_description_copy(font) : nullptr;
    return;
  }
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  // Equal fonts, or null replacing null, return before restyling.
  if (r->font && font && pango_font_description_equal(r->font, font)) return;
  if (!r->font && !font) return;
  if (r->font) pango_font_description_free(r->font);
  r->font = font ? pango_font_description_copy(font) : nullptr;
  apply_style(*r);
}

void gadget_set_tooltip(int g, const text_t& text) {
  gadget_rec* r = find_gadget(g);
  if (!r) return;
  std::string s = u8(text);
  gtk_widget_set_tooltip_text(r->outer, s.empty() ? nullptr : s.c_str());
  // Empty text removes the tooltip. When the gadget's widget is wrapped in an outer one, both get
  // the text so it shows over either.
  if (r->widget != r->outer) gtk_widget_set_tooltip_text(r->widget, s.empty() ? nullptr : s.c_str());
}
