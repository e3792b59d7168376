// The sequencer ports and Modbus ports of the point model: small model
// objects that hold the identity and settings of one port each.  The point
// manager files them by port number in slots of its own (sequencer 0..19,
// Modbus 0..29); nothing else in this system reads them, and nothing writes
// them back.
#pragma once

#include <cstdint>

#include "points/core/mdl_abst.h"
#include "points/core/textblock/holder_records.h"

class CUtlFFSStream;

class CSeqPort : public CMdlAbst {
public:
    CSeqPort() = default;
    ~CSeqPort() override = default;
    CSeqPort(const CSeqPort&) = delete;
    CSeqPort& operator=(const CSeqPort&) = delete;

    // The change hook: no effect in this system.
    virtual void OnChange();

    // Reads an item of "BlockSeqPort" after its kind line: the item version
    // 0, the nested "SeqPort" section and the item's end line; true when all
    // of it was read.  A nested head, name or end line that differs ends the
    // process through the section readers' fatal path.
    bool LoadData(CUtlFFSStream& stream);

    SeqPortRec_t GetRecord();
    int32_t GetPortNo();
    int32_t GetExtra();

private:
    SeqPortRec_t m_Rec;
    int32_t m_nExtra = 0;
};

class CModbusPort : public CMdlAbst {
public:
    CModbusPort() = default;
    explicit CModbusPort(const ModbusPortRec_t& record) : m_Rec(record) {}
    ~CModbusPort() override = default;
    CModbusPort(const CModbusPort&) = delete;
    CModbusPort& operator=(const CModbusPort&) = delete;

    // The change hook: no effect in this system.
    virtual void OnChange();

    // Reads an item of "BlockPort" after its "ModbusPort" kind line: the
    // item version 0, the nested "ModbusPort" section and the end line.
    // 0 on success, else the block's failure code 4 (after its line where
    // there is one).
    int32_t LoadItem(CUtlFFSStream& stream);

    ModbusPortRec_t GetRecord();
    void SetRecord(const ModbusPortRec_t& record);
    int32_t GetPortNo();
    int32_t GetExtra();

    // The maker of the default model's ports {first, port number, third}.
    static CMdlAbst* MakeDefault(int32_t first, int32_t port_no, int32_t third);

private:
    ModbusPortRec_t m_Rec;
    int32_t m_nExtra = 0;
};

// Whether a port number read from the file names one of `slots` slots
// (taken as unsigned, so a negative number does not).
inline bool IsPortSlot(int32_t port_no, int32_t slots) {
    return static_cast<uint32_t>(port_no) < static_cast<uint32_t>(slots);
}
