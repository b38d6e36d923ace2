-- Shared by the Service check files: the test service's command line with
-- its log (and stop delay), and a wait for a state the service reports on
-- its own time after a control was accepted.
function ServiceProgram(log, stopDelay)
  local program = '"' .. TestService .. '" --log "' .. log .. '"'
  if stopDelay then program = program .. " --stop-delay " .. stopDelay end
  return program
end

function WaitForState(name, state)
  for _ = 1, 100 do
    if Service.Query(name) == state then return state end
    Sleep(100)
  end
  return Service.Query(name)
end
