CREATE TABLE nm_sch.nm_jobs (id INT, done BOOLEAN);
CREATE TABLE nm_sch.nm_log (id INT);
CREATE TABLE nm_jobs (id INT, done INT);
CREATE TABLE nm_log (id INT);
CREATE OR REPLACE PROCEDURE nm_sch.nm_finish ( vid INT) AS $$
BEGIN
  UPDATE nm_jobs SET done = TRUE WHERE id = vid;
END;
$$ LANGUAGE plpgsql SET search_path = nm_sch, public;
CREATE OR REPLACE  FUNCTION nm_sch.nm_open () RETURNS INT AS $$
BEGIN
  RETURN (SELECT COUNT(*) FROM nm_jobs WHERE done = FALSE);
END;
$$ LANGUAGE plpgsql SET search_path = nm_sch, public;
 
CREATE OR REPLACE FUNCTION nm_jobs_done_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO nm_log (id) SELECT id FROM inserted WHERE done = 1;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL SET search_path = nm_sch, public;

CREATE OR REPLACE TRIGGER nm_jobs_done AFTER UPDATE 
ON nm_sch.nm_jobs 
REFERENCING NEW TABLE AS INSERTED OLD TABLE AS DELETED
FOR EACH STATEMENT
EXECUTE PROCEDURE nm_jobs_done_trigger_function();

 
