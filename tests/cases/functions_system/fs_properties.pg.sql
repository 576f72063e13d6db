CREATE OR REPLACE FUNCTION fs_pr_copy_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO fs_pr_copies (id) SELECT id FROM inserted;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER fs_pr_copy AFTER INSERT 
ON fs_pr_items 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE fs_pr_copy_trigger_function();

 
CREATE OR REPLACE FUNCTION fs_pr_level_trigger_function()
RETURNS TRIGGER
AS $$
BEGIN
  INSERT INTO fs_pr_log (id, lvl) SELECT id, TRIGGER_NESTLEVEL() * 10 + TRIGGER_NESTLEVEL(to_regclass('fs_pr_level')) FROM inserted;
RETURN NULL;
END;
$$ LANGUAGE PLPGSQL;

CREATE OR REPLACE TRIGGER fs_pr_level AFTER INSERT 
ON fs_pr_copies 
REFERENCING NEW TABLE AS INSERTED
FOR EACH STATEMENT
EXECUTE PROCEDURE fs_pr_level_trigger_function();

 
CREATE OR REPLACE PROCEDURE fs_pr_check ( INOUT vout VARCHAR(100) DEFAULT NULL) AS $$
BEGIN
  vout := CAST(vout AS VARCHAR(100));
  vout := CASE WHEN OBJECTPROPERTY(to_regproc('fs_pr_check'), 'IsProcedure') = 1 THEN 'proc' ELSE 'no' END
    || ',' || CASE WHEN OBJECTPROPERTY(to_regclass('fs_pr_items'), 'IsUserTable') = 1 THEN 'table' ELSE 'no' END
    || ',' || CAST(OBJECTPROPERTY(to_regclass('fs_pr_items'), 'IsProcedure') AS VARCHAR(10))
    || ',' || COALESCE(CAST(OBJECTPROPERTY(to_regclass('fs_pr_missing'), 'IsProcedure') AS VARCHAR(10)), 'null')
    || ',' || CASE WHEN CAST(SERVERPROPERTY('EngineEdition') AS INT) = 5 THEN 'azure' ELSE 'server' END
    || ',' || CAST(CAST(SERVERPROPERTY('IsClustered') AS INT) AS VARCHAR(10))
    || ',' || CASE WHEN CAST(SERVERPROPERTY('ProductMajorVersion') AS INT) >= 13 THEN 'new' ELSE 'old' END;
END;
$$ LANGUAGE plpgsql;
