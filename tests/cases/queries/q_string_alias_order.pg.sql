CREATE OR REPLACE PROCEDURE q_string_alias_order(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT page, COUNT(*) AS Requests FROM q_site_log GROUP BY page ORDER BY Requests DESC NULLS LAST;
  OPEN cur2 FOR SELECT page, MAX(seen) AS "Last Seen", COUNT(*) AS Hits FROM q_site_log GROUP BY page ORDER BY "Last Seen" DESC NULLS LAST, Hits NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
