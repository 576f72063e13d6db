CREATE TABLE dcd_event (id INT, event_time TIMESTAMP(3));
CREATE OR REPLACE  FUNCTION dcd_old (vMaxDays INT) RETURNS INT AS $$
BEGIN
  RETURN (SELECT COUNT(*) FROM dcd_event WHERE event_time + (vMaxDays * INTERVAL '1 day') < '2024-03-01 00:00');
END;
$$ LANGUAGE plpgsql;
 
