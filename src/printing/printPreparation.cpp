// SPDX-License-Identifier: GPL-3.0-or-later
#include "printPreparation.h"

#include "modules/programModule.h"
#include "printEntry.h"

#include <QTimer>

#include <chrono>

PrintPreparation::~PrintPreparation()
{
    end();
}

void PrintPreparation::start()
{
    if (m_started || m_ended)
        return;
    m_started = true;
    m_loading = std::thread([this] {
        // The loader's lock makes a print asked for meanwhile wait for
        // this load instead of loading the module again.
        QString failure;
        const auto prepare = reinterpret_cast<KalvexPreparePrinting>(
            ProgramModule::resolve(KALVEX_PRINT_MODULE, KALVEX_PRINT_PREPARE_ENTRY, &failure));
        m_warm = reinterpret_cast<KalvexWarmPrinting>(
            ProgramModule::resolve(KALVEX_PRINT_MODULE, KALVEX_PRINT_WARM_ENTRY, &failure));
        if (!prepare || !m_warm)
            return;
        prepare();
        // Dropped should this object go first; its end waits for this thread.
        QMetaObject::invokeMethod(
            this, [this] { warm(0); }, Qt::QueuedConnection);
    });
}

void PrintPreparation::end()
{
    m_ended = true;
    if (m_loading.joinable())
        m_loading.join();
}

void PrintPreparation::warm(int step)
{
    // Between two steps the loop has a while to wait in, so that input and
    // painting come in between instead of the steps running back to back.
    if (!m_ended && m_warm(step))
        QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, [this, step] { warm(step + 1); });
}
