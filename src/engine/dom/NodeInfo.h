#pragma once

class TFastStringList;

// The layout record an element keeps for the box kinds that need more than the node's own fields:
// tables and their parts, and list items. The element owns it; the kind tests tell the records
// apart without a cast that fails.
class TNodeInfo {
public:
    TNodeInfo() = default;
    TNodeInfo(const TNodeInfo&) = delete;
    TNodeInfo& operator=(const TNodeInfo&) = delete;
    virtual ~TNodeInfo() = default;

    [[nodiscard]] virtual bool IsTableInfo() const { return false; }
    [[nodiscard]] virtual bool IsTableRowInfo() const { return false; }
    [[nodiscard]] virtual bool IsTableCellInfo() const { return false; }
    [[nodiscard]] virtual bool IsTableSectionInfo() const { return false; }
    [[nodiscard]] virtual bool IsTableColInfo() const { return false; }
    [[nodiscard]] virtual bool IsListInfo() const { return false; }
    [[nodiscard]] virtual bool IsCoordOrigInfo() const { return false; }
    // The record's name and value pairs for the inspector; none in the base.
    virtual void GetAllPropertiesAsText(TFastStringList& /*NamesSL*/,
                                        TFastStringList& /*PropertiesSL*/) const {}
};
