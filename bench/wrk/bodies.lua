-- Sends the lines of BODIES (one sealed body each) as POSTs to PATH, each line once:
-- wrk's threads take every n-th line. When a thread runs out it starts over, and the
-- server refuses those repeats as replays (still HTTP 200): seal more bodies than a run
-- sends (the run script checks the count).
local path = os.getenv("WRK_PATH")
local file = os.getenv("WRK_BODIES")
local threads = {}
local counter = 0

function setup(thread)
  thread:set("id", counter)
  table.insert(threads, thread)
  counter = counter + 1
end

function init(args)
  bodies = {}
  local n = tonumber(os.getenv("WRK_THREADS"))
  local i = 0
  for line in io.lines(file) do
    if i % n == id then
      bodies[#bodies + 1] = line
    end
    i = i + 1
  end
  if #bodies == 0 then  -- fewer lines than threads (a body that may repeat)
    for line in io.lines(file) do
      bodies[#bodies + 1] = line
    end
  end
  next_body = 1
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/json"
end

function request()
  local body = bodies[next_body]
  next_body = next_body + 1
  if next_body > #bodies then
    next_body = 1
  end
  return wrk.format("POST", path, nil, body)
end
