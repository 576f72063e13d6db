CREATE SCHEMA ob_s;
CREATE DOMAIN ob_ssn AS varchar(11) /* NOT NULL */;
 
CREATE DOMAIN ob_code AS char(2) NULL;
 
/* Converted to a CHECK constraint
CREATE RULE r_ob_pos AS @v > 0 AND @v <> 99 */
 
CREATE SEQUENCE ob_seq AS INT START WITH 10 INCREMENT BY 5;
 
CREATE TABLE ob_orders (id INT, qty INT, ssn ob_ssn NOT NULL, code ob_code);
ALTER TABLE ob_orders ADD CHECK /*r_ob_pos*/ (qty > 0 AND qty <> 99);
 
