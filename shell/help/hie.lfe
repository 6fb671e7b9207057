00 ZIRRAK (Version 2.6) help text, English. Each line starts with its topic number; a third
00 character "ü" continues the line before it. Topic 0 is shown by no window.
01MAIN WINDOW
01ZIRRAK creates weather for FS95 and FS98. Choose your simulator with the FS95 and FS98 buttons first, then set your preferences with "Basic Weather Settings" and press "GO!". ZIRRAK copies your start flight file (the .STN file named under Configuration - Configure STN-File) to its working flight file ZIRRAK.STN and writes the new weather into the copy. Load ZIRRAK.STN in the simulator afterwards.
01The commands:
01ü  GO!  -  creates random weather. Depending on the Airports setting you first choose the direction of your flight, or the departure and destination airports.
01ü  Real Weather  -  takes the weather from a downloaded weather report file (METAR or SA reports). You need departure and destination airports for it.
01ü  Random Airports  -  ZIRRAK draws departure and destination for you. First set the smallest and the largest distance between them (10 to 15000 km); then use "Random Departure" and "Random Destination" in the airport window.
01ü  Create new Weather  -  appears after the airport window was opened: new weather for the same airports.
01ü  More Areas  -  switches live weather on and off (ON/OFF lamp). With live weather ZIRRAK plans a route of up to 50 airports and sends changing weather to the running simulator every 3 seconds.
01ü  Basic Weather Settings  -  time of day, season, clouds, visibility, winds, thunderstorms, units, number of weather areas and where the airports come from.
01ü  Advanced Weather Settings  -  showers, weather changes and minimum visibility of live weather (only while More Areas is ON).
01ü  Snow Options  -  snowfall (none, light, medium, heavy), the size of the snow area and which airports get snow. With snow ZIRRAK sets winter and lays snow scenery around your airports.
01ü  Exit  -  leaves ZIRRAK. Then start the simulator.
01Each weather window can print its weather report. When no printer is set up, the printout is saved as a PDF file in the ZIRRAK folder and ZIRRAK tells you its name.
01If ZIRRAK asks you to update zirrak26.cfg, run setupzir in your ZIRRAK folder: your settings are kept and the missing ones are added.
02AIRPORT WINDOW
02Here you choose the departure and the destination airport. First choose the drive and the folder of your scenery files on the left. Click a scenery file (*.BGL) or a ZIRRAK airport list (*.ZLT) to read its airports into the list, or press "List all airports in this directory" to read every file of the folder (this may take a while). Tick "Add to airport list" to add the airports of further files to the list; "No heading info" reads the airports without their runway heading.
02Click an airport in the list, then press "Departure" or "Destination". The positions, elevations, ATIS frequencies and the distance between the airports are shown below the list. The distance also decides how many weather areas you get: under 60 km one, up to 299 km two, further three.
02Press "OK" to create the weather.
02Other buttons:
02ü  Save Airport list as ZLT-file  -  keeps the list for the next time; a ZLT file reads much faster than scenery files.
02ü  Print Airport List  -  prints all airports of the list.
02In a Random Airports run the buttons read "Random Departure" and "Random Destination": ZIRRAK draws the airports from the list, the destination within the distance range you set. When no airport of the list lies in the range, ZIRRAK says so and asks for the range again; widen it or read a bigger list.
02With live weather (More Areas ON) you plan a route: choose the next airport and press "Select this airport" for every stop of your flight (up to 50). "Show Weather Report" lists the weather of each stop. "End Selection" finishes the route and opens the live weather window.
03BASIC WEATHER SETTINGS
03Click one box in each frame. The settings are used at once; "Save Settings" also keeps them for the next start, "Cancel" brings back the settings as they were.
03ü  Time of Day, Season  -  fixed, random, or taken from your computer's clock and date.
03ü  Visibility, Weather conditions, Winds, Turbulence, Thunderstorms  -  how good or bad the weather may get.
03ü  Weather Areas  -  one, two or three weather areas. With airports from the list the distance between them decides.
03ü  Units of Measure  -  altitudes in meters or feet.
03ü  Airports  -  "Departure from .STN-File": your aircraft's position is the departure; "Departure/Destination from list": both airports from the airport window; "Departure from .STN / Destination from list": the aircraft's position and a destination from the list.
03ü  Clouds  -  no clouds, one or two layers, random, or FSClouds textures.
03With "Use FSClouds" ZIRRAK puts the FSClouds cloud texture that suits the weather into your simulator. The first time you tick it, ZIRRAK asks for your FSClouds folder and your simulator's texture folder. "Stop using FSClouds" puts the simulator's own cloud texture back.
04DIRECTION
04Your departure is the aircraft position of your flight file. Click the direction in which you want to fly and how far the second and third weather areas shall lie: close, far or very far. Then press "OK": ZIRRAK creates the weather of area 1 and shows it; the other areas follow with the OK buttons of the weather windows.
05WEATHER WINDOWS
05This window shows the weather of one weather area (or of one location of your route): time and season, temperature and pressure, the winds of the surface and of three layers above it, the lower and the upper cloud layer, visibility and the position.
05Press "Change Values" to change the weather: sliders appear beside the values, and every change is written at once. The cloud types cannot be changed.
05"Print" adds this area's weather report to the printout. The printout is started after the report of the last weather window; print the report of each window you want before you press its "OK". When no printer is set up, the printout is saved as a PDF file in the ZIRRAK folder.
05"OK" leads to the next weather area. After the last one, load ZIRRAK.STN in your simulator.
05"Change FSClouds Textures" (only with FSClouds) lets you choose another cloud texture by hand.
06FLIGHT FILE
06Choose the flight file (.STN) that ZIRRAK starts from, usually LAST.STN in the PILOTS folder of your simulator. ZIRRAK never changes it: the weather is written into the copy ZIRRAK.STN in the same folder, which you load in the simulator afterwards.
06Make sure that FS95 or FS98 is chosen in the main window as it fits your flight file.
07REAL WEATHER FILE
07Choose the downloaded weather report file: a file ending in .RWX, .HTM or .TXT that holds METAR or SA reports. ZIRRAK recognises the kind of report when you click the file, reads its stations and opens the real weather window.
08REAL WEATHER
08Click the station whose report shall give the weather of the area named at the top. The decoded report is shown on the right. Then press "Next Airport" for the next weather area; the last area is finished with "OK".
08With one or two weather areas, area 1 takes the destination's report and area 2 the departure's. With three areas, area 1 takes a station en route, area 2 the departure and area 3 the destination.
08Don't know the station code? Type an ICAO code or a part of an airport name into the search box and press "Search String"; press "Next" for the next hit.
09CLOUD TEXTURES
09Click an FSClouds texture in the list to read what it looks like, then press "Change cloud texture to this FSClouds texture" to put it into your simulator. "Restore default FS cloud texture" puts the simulator's own texture back and stops using FSClouds.
09Before you change cloud textures here, restore the simulator's default cloud settings with the FSClouds batch files.
10FOLDERS
10Choose the folder asked for at the bottom of the window: your FSClouds folder, or the texture folder of your simulator (the folder TEXTURE in the simulator's main folder). Then press "OK".
11ADVANCED WEATHER SETTINGS
11These settings belong to live weather (More Areas ON).
11ü  Showers  -  whether showers may come, and from which cloud coverage on.
11ü  Weather Change Intervals  -  how often the weather changes on the way, or at random intervals.
11ü  Weather Changes  -  normal or significant changes; "Barometer Change" lets the pressure change slowly.
11ü  Visibility  -  the lowest visibility ZIRRAK may create.
11"Save Settings" uses and keeps them; "Cancel" leaves them as they were.
12LIVE WEATHER
12Press "Start Creating Weather", then start the simulator and load ZIRRAK.STN. Every 3 seconds ZIRRAK sends the weather of your route to the simulator and changes it smoothly from one airport to the next; far away from the next airport the weather changes on the way.
12"Stop Creating Weather" ends live weather and ZIRRAK. "Exit ZIRRAK" leaves the program. Both put back your cloud texture when FSClouds textures are in use.
13ROUTE WEATHER
13This list holds every location of your route, the departure first. Click a location and press "Show Weather Report for highlighted Location" to see its weather, change it and print it. The reports of several locations go into one printout, which starts when you press "Close".
