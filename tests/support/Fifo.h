#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace engine::test {

// Makes a FIFO at `path` that nothing reads or writes: a blocking open of it waits for ever.
inline bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// Runs `call` on a thread and says whether it returned within a deadline without help. A call
// stuck on the FIFO is then freed (the FIFO opened at both ends and closed, which ends a
// blocked open or read), so that a regression fails the test instead of hanging the suite.
inline bool ReturnsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& call,
                                    std::chrono::seconds deadline = std::chrono::seconds(20)) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        call();
        done.set_value();
    });
    const bool returned = finished.wait_for(deadline) == std::future_status::ready;
    if (!returned) std::signal(SIGPIPE, SIG_IGN);  // a freed writer may find no reader left
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        for (int i = 0; i < 10; ++i) {
            char sink[4096];
            while (::read(fd, sink, sizeof sink) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fd);
    }
    worker.join();
    return returned;
}

}  // namespace engine::test
