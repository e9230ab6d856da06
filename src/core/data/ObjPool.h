#pragma once
// Reuses plain records of one kind: the oldest waiting record is handed out first, returned
// records go to the back, and a capacity bounds how many wait. Main thread only; no lock.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "core/data/IPoolVO.h"

namespace Qolibs {

class ObjPool {
public:
    ObjPool() = default;
    ~ObjPool();
    ObjPool(const ObjPool&) = delete;
    ObjPool& operator=(const ObjPool&) = delete;

    // 0 means no limit. Records already waiting stay, even beyond a smaller capacity.
    void SetPoolCount(std::uint16_t count) { m_poolCount = count; }

    // The oldest waiting record, or a new T when none waits. A waiting record of another kind
    // gives null and is dropped from the pool.
    template <class T>
        requires std::derived_from<T, IPoolVO> && std::default_initializable<T>
    std::shared_ptr<T> Get() {
        ++m_quoteCount;
        std::shared_ptr<IPoolVO> record;
        if (m_dataList.empty()) {
            record = std::make_shared<T>();
        } else {
            record = std::move(m_dataList.front());
            m_dataList.pop_front();
        }
        record->m__isInPool = false;
        return std::dynamic_pointer_cast<T>(record);
    }

    void Recover(const std::shared_ptr<IPoolVO>& record);
    // Releases every waiting record (onDelete, oldest first); the hand-out count stays.
    void Clear();
    // Logs "quoteCount {0} and {1} in pool".
    void PoolInfos() const;

    std::uint32_t QuoteCount() const { return m_quoteCount; }
    std::size_t Count() const { return m_dataList.size(); }

private:
    std::deque<std::shared_ptr<IPoolVO>> m_dataList;
    std::uint16_t m_poolCount = 50;
    std::uint32_t m_quoteCount = 0;
};

}  // namespace Qolibs
