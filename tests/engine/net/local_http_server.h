/*
 * The constructor opens a listening socket and starts an accepting thread, which hands every
 * connection to a worker running serve. A worker reads up to the blank line after the headers,
 * looks up the path, waits out the delay, then sends its answer and closes. The routes do not
 * change after construction, so workers read them without a lock. The atomic stop flag is what the
 * destructor uses to end delays and streams early.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the download tests, one thread per connection. Each path
// answers with its own status, body and delay; "stream" answers stream their body without a
// length until the client hangs up (a huge answer that never ends).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

struct Answer {
    int status = 200;
    std::string body;
    int delayMs = 0;
    bool stream = false;  // endless body without Content-Length
};

class LocalHttpServer {
public:
    explicit LocalHttpServer(std::map<std::string, Answer> routes) : routes_(std::move(routes)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below for url().
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The flag is set first so that loops end, then the shutdown wakes the blocked accept. The
    // acceptor is joined before the workers because it appends to that list.
    ~LocalHttpServer() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        acceptor_.join();
        for (std::thread& t : workers_) t.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void acceptLoop() {
        while (!stop_) {
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) return;
            workers_.emplace_back([this, client] { serve(client); });
        }
    }
    void serve(int client) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a".
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        auto it = routes_.find(path);
        const Answer a = it != routes_.end() ? it->second : Answer{404, "not found"};
        for (int waited = 0; waited < a.delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\n";
        if (!a.stream) head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
        head += "\r\n";
        sendAll(client, head);
        if (a.stream) {
            const std::string chunk(64 * 1024, 'x');
            while (!stop_ && sendAll(client, chunk)) {}
        } else {
            sendAll(client, a.body);
        }
        ::close(client);
    }
    // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error return instead of a signal that would kill the test process.
    static bool sendAll(int fd, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::map<std::string, Answer> routes_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

}  // namespace net_test
