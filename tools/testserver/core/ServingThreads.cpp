#include "tools/testserver/core/ServingThreads.h"

void ServingThreads::Start(std::unique_ptr<Connection> connection, const ConnectionServer& serve)
{
    Worker& worker = m_workers.emplace_back();
    worker.connection = std::move(connection);
    worker.thread = std::thread(
        [&serve, &worker]
        {
            serve(*worker.connection);
            worker.done = true;
        });
}

void ServingThreads::ReapFinished()
{
    for (auto worker = m_workers.begin(); worker != m_workers.end();)
    {
        if (!worker->done)
        {
            ++worker;
            continue;
        }
        worker->thread.join();
        worker = m_workers.erase(worker);
    }
}

void ServingThreads::StopAll()
{
    // Every serving thread blocks at most in a read, a write or a short pause;
    // shutting its socket down ends the first two at once.
    for (Worker& worker : m_workers)
        worker.connection->Shutdown();
    for (Worker& worker : m_workers)
        worker.thread.join();
    m_workers.clear();
}
