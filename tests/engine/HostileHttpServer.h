#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "LoopbackHttpServer.h"

namespace engine::testing {

// A server on 127.0.0.1 that answers every request in one hostile way, for as long as the
// client keeps reading or until it has sent `limit` bytes (so that a client without a cap
// still ends). It counts every byte it managed to send.
class HostileHttpServer {
  public:
    enum class Kind {
        HugeAnnouncedBody,  // announces 10 GB and streams it as fast as the client reads
        SlowEndlessBody,    // chunked, a kilobyte every millisecond, never a last chunk
        EndlessHeader,      // header lines that never end
    };

    HostileHttpServer(Kind kind, std::size_t limit) : kind_(kind), limit_(limit) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        port_ = bindToLoopback(listener_);
        listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~HostileHttpServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
    std::size_t bytesSent() const { return sent_; }
    // True once the client has gone away (or the limit was reached).
    bool done() const { return done_; }

  private:
    // Sends it all, or false when the client has gone.
    bool sendAll(int fd, const std::string& bytes) {
        std::size_t at = 0;
        while (at < bytes.size() && !stop_) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
            sent_ += static_cast<std::size_t>(n);
        }
        return at == bytes.size();
    }

    void answer(int fd) {
        const std::string block(64 * 1024, 'x');
        const std::string chunk = "400\r\n" + std::string(1024, 'y') + "\r\n";
        std::string head = "HTTP/1.1 200 OK\r\n";
        switch (kind_) {
            case Kind::HugeAnnouncedBody:
                head += "Content-Length: 10000000000\r\n\r\n";
                break;
            case Kind::SlowEndlessBody:
                head += "Transfer-Encoding: chunked\r\n\r\n";
                break;
            case Kind::EndlessHeader:
                break;
        }
        if (!sendAll(fd, head)) return;
        while (!stop_ && sent_ < limit_) {
            bool ok = true;
            switch (kind_) {
                case Kind::HugeAnnouncedBody:
                    ok = sendAll(fd, block);
                    break;
                case Kind::SlowEndlessBody:
                    ok = sendAll(fd, chunk);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    break;
                case Kind::EndlessHeader:
                    ok = sendAll(fd, "X-Filler: " + std::string(1000, 'z') + "\r\n");
                    break;
            }
            if (!ok) return;
        }
    }

    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            char request[4096];
            (void)!read(fd, request, sizeof request);
            answer(fd);
            close(fd);
            done_ = true;
        }
    }

    Kind kind_;
    std::size_t limit_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

}  // namespace engine::testing
