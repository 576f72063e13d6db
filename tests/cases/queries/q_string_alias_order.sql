-- note: select items named by a string, 'Requests' = COUNT(*), COUNT(*) AS 'Hits' and 'Last Seen' = MAX(...), are found by ORDER BY Requests, Hits and [Last Seen], as in T-SQL
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS q_site_log;
-- fixture: CREATE TABLE q_site_log (page VARCHAR(20), seen INT);
-- fixture: INSERT INTO q_site_log VALUES ('home', 1), ('home', 5), ('home', 2), ('about', 9), ('news', 3), ('news', 4);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL q_string_alias_order(NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: home|3
-- result: news|2
-- result: about|1
-- result: about|9|1
-- result: home|5|3
-- result: news|4|2
CREATE PROCEDURE q_string_alias_order AS
BEGIN
  SELECT page, 'Requests' = COUNT(*) FROM q_site_log GROUP BY page ORDER BY Requests DESC
  SELECT page, 'Last Seen' = MAX(seen), COUNT(*) AS 'Hits' FROM q_site_log GROUP BY page ORDER BY [Last Seen] DESC, Hits
END
