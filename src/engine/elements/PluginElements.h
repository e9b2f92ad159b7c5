#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QTime>

#include "engine/elements/ElementClass.h"

// No plug-in and no applet ever runs: these tags get a box and nothing more.

// An applet: a replaced box that shows its "alt" text, sized from that text when no size is
// given, with its children (PARAM elements and fallback markup) laid out inside.
class TAPPLET_Element final : public TElementOf<TAPPLET_Element, HtmlTag::APPLET> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    // Its box, then its "alt" text in its content box while no child made a box.
    bool Draw(TBoxPaint& aPaint) override;
    // Without a width or a height, as wide as its "alt" text plus 2 pixels and as high as a line.
    TWalkStep ReadExtraAttributesSingleNode() override;
    // The text shown while no child made a box.
    [[nodiscard]] const QString& alt() const { return FAlt; }
    [[nodiscard]] bool HasAlt() const { return !FAlt.isEmpty(); }
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] QString GetAttrib_CODE() const;
    [[nodiscard]] QString GetAttrib_CODEBASE() const;
    [[nodiscard]] QString GetAttrib_ARCHIVE() const;
    [[nodiscard]] QString GetAttrib_OBJECT() const;

private:
    QString FAlt;
};

// An embedded plug-in's place: an empty replaced box painted as an etched frame.
class TEMBED_Element final : public TElementOf<TEMBED_Element, HtmlTag::EMBED> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    [[nodiscard]] bool IsReplacedNode() const override { return true; }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    // Its box, then the etched frame inside its content box.
    bool Draw(TBoxPaint& aPaint) override;
    [[nodiscard]] QString GetAttrib_SRC() const;
    [[nodiscard]] QString GetAttrib_NAME() const;
    // "true" endless (0x7FFFFFFF), "false" 1, else a count of at least 1.
    [[nodiscard]] int32_t GetAttrib_LOOP() const;
    // 0 ... 100, 50 when not a number.
    [[nodiscard]] int32_t GetAttrib_VOLUME() const;
    [[nodiscard]] bool GetAttrib_AUTOSTART() const;
    [[nodiscard]] bool GetAttrib_CONTROLLER() const;
    [[nodiscard]] bool GetAttrib_MASTERSOUND() const;
    [[nodiscard]] QString GetAttrib_PLUGINSPACE() const;
    [[nodiscard]] QString GetAttrib_PLUGINURL() const;
    [[nodiscard]] QString GetAttrib_HREF() const;
    [[nodiscard]] QString GetAttrib_TARGET() const;
    // A count of at least 1, 1 when not a number.
    [[nodiscard]] int32_t GetAttrib_PLAYCOUNT() const;
    // volumelever 1, stopbutton 2, pausebutton 3, playbutton 4, smallconsole 5, console 6, else 0.
    [[nodiscard]] int32_t GetAttrib_CONTROLS() const;
    // A time of day written with ":" (hours, minutes and maybe seconds); midnight when unreadable.
    [[nodiscard]] QTime GetAttrib_STARTTIME() const;
    [[nodiscard]] QTime GetAttrib_ENDTIME() const;

    // The etched frame inside a content box: four one-pixel lines, each from its start to its end
    // point (the end not painted). Nothing for a box narrower or lower than 2 pixels.
    struct TPlaceholderLine {
        uint32_t Color;
        int32_t X1, Y1, X2, Y2;
    };
    [[nodiscard]] static std::vector<TPlaceholderLine> PlaceholderLines(int32_t aLeft, int32_t aTop,
                                                                        int32_t aWidth, int32_t aHeight);
};

// A parameter of an applet or object: never displayed.
class TPARAM_Element final : public TElementOf<TPARAM_Element, HtmlTag::PARAM> {
public:
    using TElementOf::TElementOf;
    [[nodiscard]] bool HandledChildren() const override { return false; }
    [[nodiscard]] bool EmptyNode() const override { return true; }
    void SetSpecifiedDisplayProperties(uint8_t aDisplay) override;
    void SetComputedDisplayProperties(uint8_t aDisplay) override;
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] QString GetAttrib_VALUE() const;
    [[nodiscard]] QString GetAttrib_VALUETYPE() const;
    [[nodiscard]] QString GetAttrib_TYPE() const;
};

// The content for browsers without plug-ins, which this one always is: shown as ordinary content.
class TNOEMBED_Element final : public TElementOf<TNOEMBED_Element, HtmlTag::NOEMBED> {
public:
    using TElementOf::TElementOf;
};
