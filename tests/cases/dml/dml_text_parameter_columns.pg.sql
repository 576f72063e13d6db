CREATE TABLE dtp_project (id INT, due TIMESTAMP(3), priority INT);
CREATE OR REPLACE PROCEDURE dtp_save ( vid INT, vDue VARCHAR(30), vPriority VARCHAR(10)) AS $$
BEGIN
  vDue := CAST(vDue AS VARCHAR(30));
  vPriority := CAST(vPriority AS VARCHAR(10));
  INSERT INTO dtp_project (id, due, priority) VALUES (vid, CAST(vDue AS TIMESTAMP), CAST(vPriority AS INT));
  UPDATE dtp_project SET due = CAST(vDue AS TIMESTAMP), priority = CAST(vPriority AS INT) WHERE id = vid;
END;
$$ LANGUAGE plpgsql;
