#include "host_app/loopback_bind.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> g_port{0};

} // namespace

namespace pcp::host_app {

void keepOnLoopback(int port) {
    g_port = port;
}

} // namespace pcp::host_app

// pcp-host exports this bind (see host_app/CMakeLists.txt), so the plugin's call reaches it
// before the C library's.
extern "C" __attribute__((visibility("default"))) int bind(int fd, const sockaddr* addr, socklen_t len) {
    using BindFn = int (*)(int, const sockaddr*, socklen_t);
    static const auto next = reinterpret_cast<BindFn>(dlsym(RTLD_NEXT, "bind"));
    const int port = g_port;
    if (port && addr && addr->sa_family == AF_INET && len >= sizeof(sockaddr_in)) {
        sockaddr_in a;
        std::memcpy(&a, addr, sizeof a);
        if (ntohs(a.sin_port) == port && a.sin_addr.s_addr == htonl(INADDR_ANY)) {
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            return next(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        }
    } else if (port && addr && addr->sa_family == AF_INET6 && len >= sizeof(sockaddr_in6)) {
        sockaddr_in6 a;
        std::memcpy(&a, addr, sizeof a);
        if (ntohs(a.sin6_port) == port && IN6_IS_ADDR_UNSPECIFIED(&a.sin6_addr)) {
            // A dual-stack socket: IPv4's loopback seen through IPv6 (::ffff:127.0.0.1).
            inet_pton(AF_INET6, "::ffff:127.0.0.1", &a.sin6_addr);
            return next(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        }
    }
    return next(fd, addr, len);
}
