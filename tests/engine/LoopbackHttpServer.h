#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// Binds a socket to 127.0.0.1 at a port the system picks, and says which.
inline int bindToLoopback(int fd) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// A tiny HTTP server on 127.0.0.1 at an ephemeral port, for the client's tests. It answers every
// request with one fixed status and body (after an optional delay), or, when silent, accepts
// connections and never says a word. It takes at most a handful of connections and stops when
// the test ends.
class LoopbackHttpServer {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        bool silent = false;
    };

    explicit LoopbackHttpServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        port_ = bindToLoopback(listener_);
        listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) close(fd);
        close(listener_);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }
    // Every request received so far, head and body, in order.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    int connections() const { return connections_; }

  private:
    static constexpr int kMaxConnections = 8;

    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }

    void serve() {
        while (!stop_ && connections_ < kMaxConnections) {
            if (!readable(listener_, 20)) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            ++connections_;
            const std::string request = readRequest(fd);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            if (answer_.silent) {
                held_.push_back(fd);
                continue;
            }
            const auto until = std::chrono::steady_clock::now() + answer_.delay;
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::string reply =
                "HTTP/1.1 " + std::to_string(answer_.status) +
                " Status\r\nContent-Length: " + std::to_string(answer_.body.size()) +
                "\r\nConnection: close\r\n\r\n" + answer_.body;
            (void)!write(fd, reply.data(), reply.size());
            close(fd);
        }
    }

    // Reads the head, then as many body bytes as Content-Length says; gives up after 2 s.
    std::string readRequest(int fd) {
        std::string data;
        std::size_t wanted = std::string::npos;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            const std::size_t headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos && wanted == std::string::npos) {
                const std::size_t at = data.find("Content-Length: ");
                const std::size_t length =
                    at != std::string::npos && at < headEnd ? std::stoul(data.substr(at + 16)) : 0;
                wanted = headEnd + 4 + length;
            }
            if (wanted != std::string::npos && data.size() >= wanted) break;
            if (!readable(fd, 20)) continue;
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        return data;
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> held_;
};

// A port on 127.0.0.1 that nothing listens on: bound for a moment to pick it, then let go.
inline int closedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int port = bindToLoopback(fd);
    close(fd);
    return port;
}

}  // namespace engine::testing
